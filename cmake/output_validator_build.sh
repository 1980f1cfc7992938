#!/bin/sh
# Builds the output validator in this directory into the program `run`, as a judge
# does once before its first use: every C++ source here (the checking body, its
# main and check_framework.cc) with the C++ compiler `c++` (or $CXX).
set -eu
set --
for source in *.cc *.cpp *.cxx; do
  if [ -f "$source" ]; then set -- "$@" "$source"; fi
done
exec "${CXX:-c++}" -std=c++20 -O2 -o run "$@"
