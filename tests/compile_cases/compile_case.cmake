# A compile-failure case: SOURCE must compile as it is, and must fail to compile with
# MISUSE defined, the compiler's messages holding each of the EXPECTED texts; so the
# case cannot pass because the source is broken in some other way.
#
# usage: cmake -DCOMPILER=<c++> -DSOURCE_DIR=<tree> -DSOURCE=<file> -DEXPECTED=<a;b;...>
#              -P compile_case.cmake
foreach(variable COMPILER SOURCE_DIR SOURCE EXPECTED)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "compile_case.cmake needs -D${variable}=...")
  endif()
endforeach()

set(command ${COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I${SOURCE_DIR} ${SOURCE})
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile as it is:\n${out}")
endif()
execute_process(COMMAND ${command} -DMISUSE RESULT_VARIABLE result OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiles with MISUSE")
endif()
foreach(text IN LISTS EXPECTED)
  string(FIND "${out}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${SOURCE} fails with MISUSE, but not for \"${text}\":\n${out}")
  endif()
endforeach()
