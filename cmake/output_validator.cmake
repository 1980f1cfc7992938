# The framework as a judge builds it from a problem package, with nothing but a C++
# compiler: cmake/amalgamate.cmake writes the product library's own sources (never
# the tests' seams) into output_validator/ in the build tree as two files side by
# side, with no subfolder: the public header check.h and the source
# check_framework.cc. A jury copies them, with the build script, next to its checking
# body, which includes "check.h"; a judge that copies or unzips only a directory's own
# files, or compiles every source there by its own rule, builds them as they lie.
# cmake/install.cmake installs them.
set(CHECK_OUTPUT_VALIDATOR_DIR ${PROJECT_BINARY_DIR}/output_validator)
set(CHECK_AMALGAMATED_HEADER ${CHECK_OUTPUT_VALIDATOR_DIR}/check.h)
set(CHECK_AMALGAMATED_SOURCE ${CHECK_OUTPUT_VALIDATOR_DIR}/check_framework.cc)

# What the product library is built from, as its targets list it.
get_target_property(check_object_sources check_framework_objects SOURCES)
get_target_property(check_library_sources check_framework SOURCES)
set(check_amalgamated_sources "")
foreach(source IN LISTS check_object_sources check_library_sources)
  if(NOT source MATCHES "^\\$<")
    list(APPEND check_amalgamated_sources ${source})
  endif()
endforeach()
# A list cannot cross a custom command's command line; the script splits it again.
string(REPLACE ";" "," check_amalgamated_sources "${check_amalgamated_sources}")

add_custom_command(
  OUTPUT ${CHECK_AMALGAMATED_HEADER} ${CHECK_AMALGAMATED_SOURCE}
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DSOURCES=${check_amalgamated_sources}
    -DPUBLIC_HEADER=check.h
    -DHEADER_OUT=${CHECK_AMALGAMATED_HEADER}
    -DSOURCE_OUT=${CHECK_AMALGAMATED_SOURCE}
    -DDEPFILE=${CHECK_OUTPUT_VALIDATOR_DIR}/check_framework.d
    -P ${PROJECT_SOURCE_DIR}/cmake/amalgamate.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/amalgamate.cmake
  DEPFILE ${CHECK_OUTPUT_VALIDATOR_DIR}/check_framework.d
  COMMENT "Writing the framework as one header and one source for output_validator/"
  VERBATIM
)

# Compiled in every build, with the project's warnings as errors, so that a change
# that breaks the single-source form (two files' private names alike, say) fails
# here rather than on a judge.
add_library(check_framework_amalgamated OBJECT ${CHECK_AMALGAMATED_SOURCE})
target_include_directories(check_framework_amalgamated PRIVATE ${CHECK_OUTPUT_VALIDATOR_DIR})
target_compile_options(check_framework_amalgamated PRIVATE ${CHECK_WARNINGS})
