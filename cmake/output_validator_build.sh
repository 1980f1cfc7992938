#!/bin/sh
# Builds the output validator in this directory into the program `run`, as a judge
# does once before its first use: every C++ source here (the checking body, its
# main and check_framework.cc) with $CXX, else c++, else g++.
#
# The header is framework/check.h here. A judge that copies only a directory's own
# files, not its subdirectories (BAPCtools does), leaves it as check.h beside the
# sources: then it is linked back into framework/ first, so that the sources'
# `#include "framework/check.h"` finds it.
set -eu
if [ -z "${CXX:-}" ]; then
  if command -v c++ >/dev/null 2>&1; then CXX=c++; else CXX=g++; fi
fi
if [ ! -e framework/check.h ] && [ -f check.h ]; then
  mkdir -p framework
  ln -s ../check.h framework/check.h
fi
set --
for source in *.cc *.cpp *.cxx; do
  if [ -f "$source" ]; then set -- "$@" "$source"; fi
done
exec "$CXX" -std=c++20 -O2 -o run "$@"
