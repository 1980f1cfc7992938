#!/bin/sh
# Builds the output validator in this directory into the program `run`, as a judge
# does once before its first use: every C++ source here (the checking body, its
# main and check_framework.cc) with $CXX, else c++, else g++.
#
# The framework's header check.h lies beside the sources, which include "check.h".
# A body written for the earlier layout includes "framework/check.h": for it the
# header is linked into framework/ first.
set -eu
if [ -z "${CXX:-}" ]; then
  if command -v c++ >/dev/null 2>&1; then CXX=c++; else CXX=g++; fi
fi
if [ ! -e framework/check.h ] && [ -f check.h ] &&
  grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*"framework/check.h"' ./*.cc ./*.cpp ./*.cxx ./*.h ./*.hpp 2>/dev/null; then
  mkdir -p framework
  ln -s ../check.h framework/check.h
fi
set --
for source in *.cc *.cpp *.cxx; do
  if [ -f "$source" ]; then set -- "$@" "$source"; fi
done
exec "$CXX" -std=c++20 -O2 -o run "$@"
