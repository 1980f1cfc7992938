#!/bin/bash
# Builds the Debian package from the build tree and checks its metadata and file
# list, then runs the program and reads the manual page as the package ships them.
#
# usage: package_test.sh BUILD-DIR PACKAGE-NAME VERSION MAINTAINER LIBDIR BUILD-TYPE
set -eu
build_dir=$1 package=$2 version=$3 maintainer=$4 libdir=$5 build_type=$6
. "$(dirname "$0")/lib.sh"
need cpack cmake
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need man man-db

quietly "cpack" cpack --config "$build_dir/CPackConfig.cmake" -B "$work"
deb=$work/${package}_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work" >&2; fail "no $deb"; finish; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
# A release program is linked statically and needs no shared library; the program of
# any other build needs the C library.
if [ "$build_type" = Release ]; then
  [ -z "$(field Depends)" ] || fail "Depends of a static program: $(field Depends)"
else
  field Depends | grep -q 'libc6 (>= ' || fail "Depends lacks libc6: $(field Depends)"
fi
field Description | head -n 1 | grep -qx 'answer checker for programming-contest judges' ||
  fail "Description: $(field Description)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "Description has no long text"

# Files only, each named once; the CMake targets file carries the build type.
config=$(printf '%s' "${build_type:-noconfig}" | tr '[:upper:]' '[:lower:]')
files=$(dpkg-deb --contents "$deb" | grep -v '^d' | awk '{print $6}' | sort)
expected="./usr/bin/check
./usr/bin/check-icpc
./usr/include/check/check.h
./usr/include/check/decimals/decimal.h
./usr/include/check/decimals/decimal_order.h
./usr/include/check/decimals/tolerance.h
./usr/include/check/framework/char_stream.h
./usr/include/check/framework/check.h
./usr/include/check/framework/finish_check.h
./usr/include/check/framework/message.h
./usr/include/check/framework/passes.h
./usr/include/check/framework/read_string.h
./usr/include/check/framework/reader.h
./usr/include/check/framework/result_number.h
./usr/include/check/framework/run_check.h
./usr/include/check/framework/score.h
./usr/include/check/framework/writer.h
./usr/include/check/text/byte_string.h
./usr/include/check/text/cp866.h
./usr/$libdir/cmake/CheckFramework/CheckFrameworkConfig.cmake
./usr/$libdir/cmake/CheckFramework/CheckFrameworkConfigVersion.cmake
./usr/$libdir/cmake/CheckFramework/CheckFrameworkTargets-$config.cmake
./usr/$libdir/cmake/CheckFramework/CheckFrameworkTargets.cmake
./usr/$libdir/libcheck_framework.a
./usr/share/$package/output_validator/build
./usr/share/$package/output_validator/check.h
./usr/share/$package/output_validator/check_framework.cc
./usr/share/doc/$package/copyright
./usr/share/doc/$package/custom-checkers.md
./usr/share/doc/$package/examples/close-real/CMakeLists.txt
./usr/share/doc/$package/examples/close-real/README.md
./usr/share/doc/$package/examples/close-real/classic_main.cc
./usr/share/doc/$package/examples/close-real/close_real.cc
./usr/share/doc/$package/examples/close-real/close_real.h
./usr/share/doc/$package/examples/close-real/cms_main.cc
./usr/share/doc/$package/examples/close-real/icpc_main.cc
./usr/share/doc/$package/examples/close-real/sample/answer.txt
./usr/share/doc/$package/examples/close-real/sample/input.txt
./usr/share/doc/$package/examples/close-real/sample/output.txt
./usr/share/doc/$package/examples/derangement-input/CMakeLists.txt
./usr/share/doc/$package/examples/derangement-input/README.md
./usr/share/doc/$package/examples/derangement-input/derangement_input.cc
./usr/share/doc/$package/examples/derangement-input/sample/invalid.txt
./usr/share/doc/$package/examples/derangement-input/sample/valid.txt
./usr/share/doc/$package/examples/derangement/CMakeLists.txt
./usr/share/doc/$package/examples/derangement/README.md
./usr/share/doc/$package/examples/derangement/classic_main.cc
./usr/share/doc/$package/examples/derangement/cms_main.cc
./usr/share/doc/$package/examples/derangement/derangement.cc
./usr/share/doc/$package/examples/derangement/derangement.h
./usr/share/doc/$package/examples/derangement/icpc_main.cc
./usr/share/doc/$package/examples/derangement/sample/answer.txt
./usr/share/doc/$package/examples/derangement/sample/input.txt
./usr/share/doc/$package/examples/derangement/sample/output.txt
./usr/share/doc/$package/examples/guess-number/CMakeLists.txt
./usr/share/doc/$package/examples/guess-number/README.md
./usr/share/doc/$package/examples/guess-number/cms_main.cc
./usr/share/doc/$package/examples/guess-number/guess_number.cc
./usr/share/doc/$package/examples/guess-number/guess_number.h
./usr/share/doc/$package/examples/guess-number/icpc_main.cc
./usr/share/doc/$package/examples/guess-number/sample/answer.txt
./usr/share/doc/$package/examples/guess-number/sample/input.txt
./usr/share/doc/$package/examples/guess-passes/CMakeLists.txt
./usr/share/doc/$package/examples/guess-passes/README.md
./usr/share/doc/$package/examples/guess-passes/guess_passes.cc
./usr/share/doc/$package/examples/guess-passes/guess_passes.h
./usr/share/doc/$package/examples/guess-passes/icpc_main.cc
./usr/share/doc/$package/examples/guess-passes/sample/answer.txt
./usr/share/doc/$package/examples/guess-passes/sample/input.txt
./usr/share/doc/$package/examples/partial-grades/CMakeLists.txt
./usr/share/doc/$package/examples/partial-grades/README.md
./usr/share/doc/$package/examples/partial-grades/classic_main.cc
./usr/share/doc/$package/examples/partial-grades/cms_main.cc
./usr/share/doc/$package/examples/partial-grades/icpc_main.cc
./usr/share/doc/$package/examples/partial-grades/partial_grades.cc
./usr/share/doc/$package/examples/partial-grades/partial_grades.h
./usr/share/doc/$package/examples/partial-grades/sample/answer.txt
./usr/share/doc/$package/examples/partial-grades/sample/input.txt
./usr/share/doc/$package/examples/partial-grades/sample/output.txt
./usr/share/doc/$package/examples/shortest-path/CMakeLists.txt
./usr/share/doc/$package/examples/shortest-path/README.md
./usr/share/doc/$package/examples/shortest-path/classic_main.cc
./usr/share/doc/$package/examples/shortest-path/icpc_main.cc
./usr/share/doc/$package/examples/shortest-path/sample/answer.txt
./usr/share/doc/$package/examples/shortest-path/sample/input.txt
./usr/share/doc/$package/examples/shortest-path/sample/output.txt
./usr/share/doc/$package/examples/shortest-path/shortest_path.cc
./usr/share/doc/$package/examples/shortest-path/shortest_path.h
./usr/share/man/man1/check-icpc.1
./usr/share/man/man1/check.1"
expected=$(printf '%s\n' "$expected" | sort)
if [ "$files" != "$expected" ]; then
  fail "the package's files differ from the expected ones"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$files") >&2 || true
fi

# What the package holds runs and reads as installed.
root=$work/root
dpkg-deb --extract "$deb" "$root"
printf '42\r\n' >"$work/ans"
printf '43' >"$work/out"
actual=0
"$root/usr/bin/check" "$work/ans" "$work/out" "$work/ans" 2>"$work/stderr" || actual=$?
[ "$actual" = 1 ] || fail "packaged check: exit code $actual, expected 1"
same_bytes "packaged check: standard error" "$work/stderr" $'WA Неверный ответ 3 вместо 2 \r\n'
mkdir "$work/feedback"
printf 'yes 2.5\n' >"$work/icpc-answer"
printf 'YES 2.50001\n' >"$work/icpc-output"
packaged_icpc() {  # EXPECTED-EXIT ARGUMENT...
  local expected=$1
  shift
  actual=0
  "$root/usr/bin/check-icpc" "$work/ans" "$work/icpc-answer" "$work/feedback" "$@" \
    <"$work/icpc-output" 2>"$work/stderr" || actual=$?
  [ "$actual" = "$expected" ] || fail "packaged check-icpc $*: exit code $actual, expected $expected"
}
packaged_icpc 42 float_tolerance 1e-4
[ ! -e "$work/feedback/judgemessage.txt" ] || fail "packaged check-icpc: an accept left a message"
packaged_icpc 43 case_sensitive
same_bytes "packaged check-icpc: judgemessage.txt" "$work/feedback/judgemessage.txt" \
  $'wrong answer: token 1, output line 1: expected "yes", found "YES"\n'
for page in check check-icpc; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1" \
    >"$work/page" 2>"$work/man-warnings" || fail "packaged $page.1 does not render"
  [ ! -s "$work/man-warnings" ] || fail "packaged $page.1: $(cat "$work/man-warnings")"
  grep -q "check $version" "$work/page" || fail "packaged $page.1 lacks version $version"
done

finish
