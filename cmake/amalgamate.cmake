# Writes the framework as two files that a judge compiles with nothing but a C++
# compiler: a header holding the public headers and a source holding everything
# else, each file once, after every project header it includes, with its own
# includes of project headers and its `#pragma once` blanked out. `#line` marks keep
# a compiler's messages pointing at the original file and line.
#
# usage: cmake -DSOURCE_DIR=<tree> -DSOURCES=<a,b,...> -DPUBLIC_HEADER=<path>
#              -DHEADER_OUT=<file> -DSOURCE_OUT=<file> -DDEPFILE=<file>
#              -P amalgamate.cmake
# SOURCES are the product library's sources and PUBLIC_HEADER the header a body
# includes, both relative to SOURCE_DIR; the source includes the written header by
# that same path, so a body includes it exactly as it includes the installed one.
cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE_DIR SOURCES PUBLIC_HEADER HEADER_OUT SOURCE_OUT DEPFILE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "amalgamate.cmake needs -D${variable}=...")
  endif()
endforeach()

# A quoted include names a project file, relative to the tree's root.
set(project_include "\n[ \t]*#[ \t]*include[ \t]*\"([^\"\n]*)\"[^\n]*")

string(REPLACE "," ";" SOURCES "${SOURCES}")

set(visited "")
set(order "")

# Appends `file` to `order` after every project file it includes, depth first. A
# quoted include that names no file in the tree stops the generation.
function(visit file)
  if(file IN_LIST visited)
    return()
  endif()
  list(APPEND visited ${file})
  if(NOT EXISTS ${SOURCE_DIR}/${file})
    message(FATAL_ERROR "amalgamate.cmake: no file ${file} in ${SOURCE_DIR}")
  endif()
  file(READ ${SOURCE_DIR}/${file} text)
  string(REGEX MATCHALL "${project_include}" includes "\n${text}")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "${project_include}" "\\1" included "${include}")
    visit(${included})
  endforeach()
  list(APPEND order ${file})
  set(visited ${visited} PARENT_SCOPE)
  set(order ${order} PARENT_SCOPE)
endfunction()

# The text of `files`, one after another, each behind a line naming it and a #line
# mark, with project includes and `#pragma once` blanked so that lines keep their
# numbers.
function(concatenate files out)
  set(result "")
  foreach(file IN LISTS files)
    file(READ ${SOURCE_DIR}/${file} text)
    string(REGEX REPLACE "${project_include}" "\n" text "\n${text}")
    string(REGEX REPLACE "\n[ \t]*#[ \t]*pragma[ \t]+once[^\n]*" "\n" text "${text}")
    string(REGEX REPLACE "^\n" "" text "${text}")
    string(APPEND result "\n// ---- ${file} ----\n#line 1 \"${file}\"\n${text}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

visit(${PUBLIC_HEADER})
set(public_files ${order})
set(order "")
foreach(source IN LISTS SOURCES)
  visit(${source})
endforeach()
set(private_files ${order})

concatenate("${public_files}" public_text)
concatenate("${private_files}" private_text)

set(notice "// Generated from the check framework's sources by cmake/amalgamate.cmake: do not edit.")
file(WRITE ${HEADER_OUT}
  "${notice}\n"
  "//\n"
  "// The framework's public interface in one header: include it as \"${PUBLIC_HEADER}\"\n"
  "// and compile check_framework.cc beside the body.\n"
  "#pragma once\n"
  "${public_text}")
file(WRITE ${SOURCE_OUT}
  "${notice}\n"
  "//\n"
  "// The whole framework in one source: the platform layer, the streams, settling and\n"
  "// delivering a verdict, and every protocol. Compile it together with a checking\n"
  "// body that includes \"${PUBLIC_HEADER}\"; it has no main of its own.\n"
  "#include \"${PUBLIC_HEADER}\"\n"
  "${private_text}")

# Every file read, so that the build writes both files again when one of them changes.
function(depfile_paths out)
  set(result "")
  foreach(path IN LISTS ARGN)
    string(REPLACE " " "\\ " path "${path}")
    string(APPEND result " ${path}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
list(TRANSFORM public_files PREPEND ${SOURCE_DIR}/ OUTPUT_VARIABLE public_paths)
list(TRANSFORM private_files PREPEND ${SOURCE_DIR}/ OUTPUT_VARIABLE private_paths)
depfile_paths(targets ${HEADER_OUT} ${SOURCE_OUT})
depfile_paths(dependencies ${public_paths} ${private_paths})
file(WRITE ${DEPFILE} "${targets}:${dependencies}\n")
