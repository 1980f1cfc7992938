# Installing check as a system tool: the programs check and check-icpc and their
# manual pages, and the
# framework (public headers, static library, CMake package) that a jury builds a
# checking body of its own on, also as one header and one source for a judge. `cmake --install` and the Debian package put in
# place exactly these files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The Debian package's name. Debian already has an unrelated package called "check",
# which a package of the same name would replace on installation.
set(CHECK_DEBIAN_PACKAGE_NAME contest-check)

# What a checking body includes: "check.h", which names everything below, or one of
# "framework/<name>.h", "decimals/<name>.h" and "text/<name>.h", by the same paths in
# this tree and when installed. The protocols' internals, the system's texts and the
# platform layer stay private.
set(CHECK_PUBLIC_HEADERS
  framework/char_stream.h
  framework/check.h
  framework/finish_check.h
  framework/message.h
  framework/passes.h
  framework/read_string.h
  framework/reader.h
  framework/result_number.h
  framework/run_check.h
  framework/score.h
  framework/writer.h
)
set(CHECK_PUBLIC_DECIMAL_HEADERS
  decimals/decimal.h
  decimals/decimal_order.h
  decimals/tolerance.h
)
set(CHECK_PUBLIC_TEXT_HEADERS
  text/byte_string.h
  text/cp866.h
)

# The headers live under include/check/, so that a generic "framework/" directory does
# not land in the system's include directory itself.
set(CHECK_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/check)
set(CHECK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/CheckFramework)
set(CHECK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CHECK_DEBIAN_PACKAGE_NAME})

# Another project links the static library into its own program, which may be
# position independent (Debian's default) whichever compiler built the library.
set_target_properties(check_framework PROPERTIES
  EXPORT_NAME framework
  POSITION_INDEPENDENT_CODE ON
)
target_compile_features(check_framework PUBLIC cxx_std_20)

install(TARGETS check check-icpc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS check_framework EXPORT CheckFrameworkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CHECK_INSTALL_INCLUDEDIR}
)
install(FILES check.h DESTINATION ${CHECK_INSTALL_INCLUDEDIR})
install(FILES ${CHECK_PUBLIC_HEADERS} DESTINATION ${CHECK_INSTALL_INCLUDEDIR}/framework)
install(FILES ${CHECK_PUBLIC_TEXT_HEADERS} DESTINATION ${CHECK_INSTALL_INCLUDEDIR}/text)
install(FILES ${CHECK_PUBLIC_DECIMAL_HEADERS} DESTINATION ${CHECK_INSTALL_INCLUDEDIR}/decimals)

# find_package(CheckFramework) gives the one imported target check::framework.
install(EXPORT CheckFrameworkTargets
  NAMESPACE check::
  DESTINATION ${CHECK_INSTALL_CMAKEDIR}
)
configure_package_config_file(cmake/CheckFrameworkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CheckFrameworkConfig.cmake
  INSTALL_DESTINATION ${CHECK_INSTALL_CMAKEDIR}
)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CheckFrameworkConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion
)
install(FILES
  ${PROJECT_BINARY_DIR}/CheckFrameworkConfig.cmake
  ${PROJECT_BINARY_DIR}/CheckFrameworkConfigVersion.cmake
  DESTINATION ${CHECK_INSTALL_CMAKEDIR}
)

# The framework for a problem package's output_validator/ directory, which a judge
# builds with nothing but a C++ compiler: the generated header and source (see
# cmake/output_validator.cmake) and the build script that judges run.
set(CHECK_INSTALL_VALIDATORDIR ${CMAKE_INSTALL_DATADIR}/${CHECK_DEBIAN_PACKAGE_NAME}/output_validator)
install(FILES ${CHECK_AMALGAMATED_SOURCE} ${CHECK_AMALGAMATED_HEADER}
  DESTINATION ${CHECK_INSTALL_VALIDATORDIR})
install(PROGRAMS cmake/output_validator_build.sh DESTINATION ${CHECK_INSTALL_VALIDATORDIR}
  RENAME build)

# The manual pages carry the version from project() and the lines that show their
# Russian texts on a terminal without Cyrillic.
file(READ docs/transliteration.man CHECK_MAN_TRANSLITERATION)
string(REGEX REPLACE "\n$" "" CHECK_MAN_TRANSLITERATION "${CHECK_MAN_TRANSLITERATION}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS docs/transliteration.man)
foreach(page check check-icpc)
  configure_file(docs/${page}.1.in ${PROJECT_BINARY_DIR}/${page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence as Debian keeps it, the guide to custom checkers and the examples.
install(FILES LICENSE DESTINATION ${CHECK_INSTALL_DOCDIR} RENAME copyright)
install(FILES docs/custom-checkers.md DESTINATION ${CHECK_INSTALL_DOCDIR})
# Each example as its directory holds it: sources, CMakeLists.txt, README.md, sample.
set(CHECK_EXAMPLE_FILES
  partial-grades/CMakeLists.txt partial-grades/README.md partial-grades/classic_main.cc
  partial-grades/cms_main.cc partial-grades/icpc_main.cc partial-grades/partial_grades.cc partial-grades/partial_grades.h
  partial-grades/sample/answer.txt partial-grades/sample/input.txt
  partial-grades/sample/output.txt
  derangement/CMakeLists.txt derangement/README.md derangement/classic_main.cc
  derangement/cms_main.cc derangement/icpc_main.cc derangement/derangement.cc derangement/derangement.h
  derangement/sample/answer.txt derangement/sample/input.txt derangement/sample/output.txt
  shortest-path/CMakeLists.txt shortest-path/README.md shortest-path/classic_main.cc
  shortest-path/icpc_main.cc shortest-path/shortest_path.cc shortest-path/shortest_path.h
  shortest-path/sample/answer.txt shortest-path/sample/input.txt
  shortest-path/sample/output.txt
  close-real/CMakeLists.txt close-real/README.md close-real/classic_main.cc
  close-real/cms_main.cc close-real/icpc_main.cc close-real/close_real.cc close-real/close_real.h
  close-real/sample/answer.txt close-real/sample/input.txt close-real/sample/output.txt
  derangement-input/CMakeLists.txt derangement-input/README.md
  derangement-input/derangement_input.cc
  derangement-input/sample/invalid.txt derangement-input/sample/valid.txt
  guess-number/CMakeLists.txt guess-number/README.md guess-number/cms_main.cc
  guess-number/icpc_main.cc guess-number/guess_number.cc guess-number/guess_number.h
  guess-number/sample/answer.txt guess-number/sample/input.txt
  guess-passes/CMakeLists.txt guess-passes/README.md guess-passes/icpc_main.cc
  guess-passes/guess_passes.cc guess-passes/guess_passes.h
  guess-passes/sample/answer.txt guess-passes/sample/input.txt
)
foreach(file IN LISTS CHECK_EXAMPLE_FILES)
  get_filename_component(directory ${file} DIRECTORY)
  install(FILES examples/${file} DESTINATION ${CHECK_INSTALL_DOCDIR}/examples/${directory})
endforeach()
