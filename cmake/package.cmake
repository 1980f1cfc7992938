# The Debian package, built by CPack (`make package`): everything that
# cmake/install.cmake installs, under /usr. The version is project()'s.
set(CHECK_PACKAGE_MAINTAINER "The check developers <check@localhost>" CACHE STRING
  "Maintainer field of the Debian package: a name and an e-mail address in angle brackets")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${CHECK_DEBIAN_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The check developers")
set(CPACK_PACKAGE_CONTACT ${CHECK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "answer checker for programming-contest judges")
# The long description, in lines as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION [[
The check program compares a contestant's output with the jury's answer,
byte by byte with the answer's blanks ignored, and gives one verdict:
accepted, wrong answer, wrong output format, partially correct with a
grade, or failed check. The verdict goes to the console in colour or to a
result file, and the exit code carries it.
The check-icpc program is the default output validator of the ICPC judges
(DOMjudge, Kattis): tokens compared, with optional case, whitespace and
exact decimal float rules, verdict by exit code 42 or 43 and feedback files.
The package also holds the checking framework (headers, static library
and the CMake package CheckFramework) on which a jury builds a checker of
its own, for this protocol or as an ICPC output validator, and the same
framework as one header and one source that a problem package's
output_validator/ directory carries to a judge.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CHECK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program's dependencies (the C and C++ runtime libraries) as dpkg-shlibdeps finds
# them in the built binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
