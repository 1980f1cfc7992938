#!/bin/bash
# Installs check into a temporary prefix, builds the examples and a result-number
# probe against it as outside projects would, under the protocols they speak, and
# checks their verdicts byte for byte: console text, exit code, empty standard
# output, result file and feedback files. Then builds each example's ICPC program
# (and the input validator) as a judge builds a problem package's output_validator/,
# and each example's CMS program as a CMS admin builds a task's `checker` or
# `manager`, from the installed files and a compiler alone, and checks them the same
# way: the multi-pass example through its passes, the interactive one beside a team
# joined to it by two FIFOs (as an ICPC validator and as a CMS manager).
#
# usage: install_test.sh SOURCE-DIR BUILD-DIR LIBDIR CXX BUILD-TYPE [CXX-FLAGS]
set -eu
source_dir=$1 build_dir=$2 libdir=$3 cxx=$4 build_type=$5 cxx_flags=${6:-}
. "$(dirname "$0")/lib.sh"
need cmake cmake
need ninja ninja-build
need iconv libc-bin
need man man-db
need script bsdutils
need g++ g++

prefix=$work/prefix
quietly "cmake --install into $prefix" cmake --install "$build_dir" --prefix "$prefix"

# Exactly the public headers are installed, with their in-tree paths; no platform
# header, no internals.
headers=$(cd "$prefix/include" && find . -type f | sort)
expected_headers="./check/check.h
./check/decimals/decimal.h
./check/decimals/decimal_order.h
./check/decimals/tolerance.h
./check/framework/char_stream.h
./check/framework/check.h
./check/framework/finish_check.h
./check/framework/message.h
./check/framework/passes.h
./check/framework/read_string.h
./check/framework/reader.h
./check/framework/result_number.h
./check/framework/run_check.h
./check/framework/score.h
./check/framework/writer.h
./check/generators/arguments.h
./check/generators/generator.h
./check/generators/generator_fault.h
./check/generators/graph.h
./check/generators/graphs.h
./check/generators/points.h
./check/generators/random.h
./check/generators/run_generator.h
./check/generators/test_output.h
./check/generators/trees.h
./check/text/byte_string.h
./check/text/cp866.h"
[ "$headers" = "$expected_headers" ] || fail "installed headers: $headers"
if grep -l '"platform/\|framework/protocol.h\|framework/texts.h\|framework/verdict.h' -r "$prefix/include"; then
  fail "an installed header includes a private one"
fi
# The framework for output_validator/: one header, one source, a build script, side
# by side with no subfolder, so that a judge that copies or unzips only a directory's
# own files builds it as it lies.
kit=$prefix/share/contest-check/output_validator
kit_files=$(cd "$kit" && find . -mindepth 1 | sort)
[ "$kit_files" = "./build
./check.h
./check_framework.cc" ] || fail "output_validator files: $kit_files"
[ -x "$kit/build" ] || fail "the build script is not executable"
if grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$kit/check.h"; then
  fail "the one-file header includes a project header"
fi
[ "$(grep -c '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$kit/check_framework.cc")" = 1 ] ||
  fail "the one-file source includes more than its header"
if grep -n 'testing::\|tests/support' "$kit/check_framework.cc"; then
  fail "the one-file source carries a test seam"
fi
[ -x "$prefix/bin/check" ] || fail "no check in bin/"
[ -x "$prefix/bin/check-icpc" ] || fail "no check-icpc in bin/"
[ -f "$prefix/$libdir/libcheck_framework.a" ] || fail "no static library in $libdir/"
[ "$(MANPATH=$prefix/share/man man -w check)" = "$prefix/share/man/man1/check.1" ] ||
  fail "man does not find the installed page"
[ "$(MANPATH=$prefix/share/man man -w check-icpc)" = "$prefix/share/man/man1/check-icpc.1" ] ||
  fail "man does not find the installed page of check-icpc"

# Builds an outside project against the installed package alone, with this tree's
# compiler and flags, warnings as errors.
build_outside() {  # NAME SOURCE-DIR
  quietly "configure $1" cmake -S "$2" -B "$work/$1" -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_FLAGS="$cxx_flags" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  grep -qx "CheckFramework_DIR:PATH=$prefix/$libdir/cmake/CheckFramework" \
    "$work/$1/CMakeCache.txt" || fail "$1 found another CheckFramework"
  quietly "build $1" cmake --build "$work/$1"
}
build_outside partial-grades "$source_dir/examples/partial-grades"
build_outside result-body "$source_dir/tests/install/result-body"
grades=$work/partial-grades/partial-grades
grades_icpc=$work/partial-grades/partial-grades-icpc
probe=$work/result-body/result-body
probe_icpc=$work/result-body/result-body-icpc

# Runs PROGRAM on the files in, out and ans with the given contents, and with the
# result file res when RESULT is not empty; RESULT is the file's expected text in
# UTF-8, or "absent" when no file may be written.
verdict() {  # NAME PROGRAM EXIT STDERR INPUT OUTPUT ANSWER [RESULT]
  local name=$1 program=$2 exit_code=$3 stderr=$4 result=${8:-}
  local dir=$work/cases/$name
  mkdir -p "$dir"
  printf '%s' "$5" >"$dir/in"
  printf '%s' "$6" >"$dir/out"
  printf '%s' "$7" >"$dir/ans"
  local args=(in out ans)
  [ -z "$result" ] || args+=(res)
  local actual=0
  (cd "$dir" && exec "$program" "${args[@]}" >stdout 2>stderr </dev/null) || actual=$?
  [ "$actual" = "$exit_code" ] || fail "$name: exit code $actual, expected $exit_code"
  same_bytes "$name: standard error" "$dir/stderr" "$stderr"
  [ ! -s "$dir/stdout" ] || fail "$name: standard output is not empty"
  if [ "$result" = absent ]; then
    [ ! -e "$dir/res" ] || fail "$name: a result file was written"
  elif [ -n "$result" ]; then
    if [ -f "$dir/res" ]; then
      printf '%s' "$result" | iconv -f UTF-8 -t CP866 >"$dir/res.expected"
      same_file "$name: result file" "$dir/res" "$dir/res.expected"
    else
      fail "$name: no result file"
    fi
  fi
}

# The example on its sample, as its README shows it.
actual=0
(cd "$source_dir/examples/partial-grades/sample" &&
  exec "$grades" input.txt output.txt answer.txt >"$work/stdout" 2>"$work/stderr") ||
  actual=$?
[ "$actual" = 81 ] || fail "sample: exit code $actual, expected 81"
same_bytes "sample: standard error" "$work/stderr" \
  $'PC75 Частично верный ответ Верных строк: 3 из 4 \r\n'
[ ! -s "$work/stdout" ] || fail "sample: standard output is not empty"

# The example: ok, a wrong answer, extra output, a result file, the usage.
verdict all-right "$grades" 0 $'ok  \r\n' '' $'a \r\nb\r\n\n\n' $'a\nb\n'
verdict none-right "$grades" 1 $'WA Неверный ответ Верных строк: 0 из 2 \r\n' \
  '' $'2\n1\n' $'1\n2\n'
verdict extra-line "$grades" 2 \
  $'PE Неверный формат вывода output line 2, column 1, token 1: expected the end of the output, found "2" \r\n' \
  '' $'1\n2\n' $'1\n'
# An output line past the example's limit of a million bytes is a wrong answer.
verdict line-too-long "$grades" 1 \
  $'WA Неверный ответ output line 1, column 1: expected a line of 0 to 1000000 bytes, 1000001 bytes, found "yyyyyyyyyyyyyyyyyyyyyyyy"... \r\n' \
  '' "$(head -c 1000001 /dev/zero | tr '\0' y)" $'a\n'
verdict result-file "$grades" 0 '' '' $'1\n' $'1\n2\n3\n' \
  $'.Result Number = 39\r\n.Result Description = PC33 Частично верный ответ\r\n.Check Comments = Верных строк: 1 из 3\r\n'
actual=0
"$grades" in out >"$work/stdout" 2>"$work/stderr" </dev/null || actual=$?
[ "$actual" = 5 ] || fail "usage: exit code $actual, expected 5"
same_bytes "usage: standard error" "$work/stderr" \
  $'ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n'"$grades"$' <input file> <output file> <answer file> [<result file>] \r\n'

# Result numbers that only a body of its own can give: grades at both ends of the
# range, a negative grade, grade 0, and 3 and 4, which fail the check.
verdict grade "$probe" 7 $'PC1 Частично верный ответ one \r\n' '7 one' '' ''
verdict negative-grade "$probe" 255 $'PC-7 Частично верный ответ minus one \r\n' \
  '-1 minus one' '' ''
verdict highest-grade "$probe" 127 $'PC121 Частично верный ответ top \r\n' '127 top' '' ''
verdict lowest-grade "$probe" 128 $'PC-134 Частично верный ответ bottom \r\n' \
  '-128 bottom' '' ''
verdict grade-zero "$probe" 6 $'PC Частично верный ответ zero \r\n' '6 zero' '' ''
verdict result-four "$probe" 5 $'ОШИБКА Неверный код результата проверки \r\n' \
  '4 dropped' '' ''
verdict result-three "$probe" 5 $'ОШИБКА Неверный код результата проверки \r\n' \
  '3 dropped' '' ''
verdict result-four-with-file "$probe" 5 $'ОШИБКА Неверный код результата проверки \r\n' \
  '4 dropped' '' '' absent
verdict negative-grade-in-file "$probe" 0 '' '-1 x' '' '' \
  $'.Result Number = -1\r\n.Result Description = PC-7 Частично верный ответ\r\n.Check Comments = x\r\n'
verdict read-past-end "$probe" 5 $'ОШИБКА Чтение после конца файла (in) \r\n' '' '' ''
# A byte 26 ends a file here (under the ICPC protocol below it is data).
verdict byte-26-ends-file "$grades" 0 $'ok  \r\n' '' $'a\x1Ab\n' $'a\n'

# On a terminal a body's report has the colours and the bell of a failed check. The
# terminal turns the report's line feed into a carriage return and a line feed.
dir=$work/cases/terminal
mkdir -p "$dir"
printf '4 x' >"$dir/in"
: >"$dir/out"
: >"$dir/ans"
actual=0
(cd "$dir" && exec script -q -e -c "$(printf %q "$probe") in out ans" /dev/null </dev/null >tty) || actual=$?
[ "$actual" = 5 ] || fail "terminal: exit code $actual, expected 5"
same_bytes "terminal: the report" "$dir/tty" \
  $'\e[91mОШИБКА\a\e[39m Неверный код результата проверки \r\r\n'

# Checks a feedback file: its bytes, or that it is absent.
feedback_file() {  # WHAT FILE EXPECTED-BYTES-OR-absent
  if [ "$3" = absent ]; then
    [ ! -e "$2" ] || fail "$1: $(basename "$2") was left: $(cat "$2")"
  elif [ -f "$2" ]; then
    same_bytes "$1: $(basename "$2")" "$2" "$3"
  else
    fail "$1: no $(basename "$2")"
  fi
}

# Runs PROGRAM under the ICPC protocol on in and ans with the given contents and
# OUTPUT on standard input, in a feedback directory that holds an earlier run's
# judgemessage.txt and score.txt, and checks the exit code, both feedback files (their
# bytes, or "absent"), that nothing else is left in the directory and that standard
# output stays empty. The arguments follow the feedback directory.
icpc_verdict() {  # NAME PROGRAM EXIT INPUT OUTPUT ANSWER JUDGEMESSAGE SCORE [ARGUMENT...]
  local name=$1 program=$2 exit_code=$3 message=$7 score=$8
  local dir=$work/icpc/$name
  mkdir -p "$dir/feedback"
  printf '%s' "$4" >"$dir/in"
  printf '%s' "$5" >"$dir/out"
  printf '%s' "$6" >"$dir/ans"
  printf 'earlier\n' >"$dir/feedback/judgemessage.txt"
  printf '99\n' >"$dir/feedback/score.txt"
  shift 8
  local actual=0
  (cd "$dir" && exec "$program" in ans feedback/ "$@" <out >stdout 2>stderr) || actual=$?
  [ "$actual" = "$exit_code" ] || fail "$name: exit code $actual, expected $exit_code"
  [ ! -s "$dir/stdout" ] || fail "$name: standard output is not empty"
  # Standard error is no terminal: the line is judgemessage.txt's alone.
  [ ! -s "$dir/stderr" ] || fail "$name: standard error is not empty"
  feedback_file "$name" "$dir/feedback/judgemessage.txt" "$message"
  feedback_file "$name" "$dir/feedback/score.txt" "$score"
  local others
  others=$(find "$dir/feedback" -mindepth 1 ! -name judgemessage.txt ! -name score.txt -printf '%f ')
  [ -z "$others" ] || fail "$name: other files in the feedback directory: $others"
}

# The example under the ICPC protocol: built as an outside project, then as a judge
# builds output_validator/ from the installed files alone, once through the build
# script and once by compiling every source there, as a judge does without one.
judge=$work/problem/output_validator
mkdir -p "$work/problem"
cp -R "$kit" "$judge"
example=$prefix/share/doc/contest-check/examples/partial-grades
cp "$example/partial_grades.cc" "$example/partial_grades.h" "$example/icpc_main.cc" "$judge/"
cp -R "$judge" "$work/problem/without-build-script"
rm "$work/problem/without-build-script/build"
quietly "the build script" env -C "$judge" CXX="$cxx" ./build
quietly "compiling output_validator/" env -C "$work/problem/without-build-script" \
  sh -c "$(printf %q "$cxx") -std=c++20 -O2 -Wall -Wextra -Werror $cxx_flags -o validator *.cc"
# The package tools' own C++ rules, for a directory without the build script: every
# source at once with g++ in GNU C++23 (and statically, as problemtools links).
quietly "compiling output_validator/ by the package tools' C++ rule" \
  env -C "$work/problem/without-build-script" \
  sh -c 'g++ -g -O2 -std=gnu++23 -o tools-rule *.cc -Wall -Wfatal-errors &&
    g++ -O2 -std=gnu++23 -static -o tools-rule-static *.cc'
# A body written for the earlier layout includes "framework/check.h"; the build
# script links the header there for it.
flat=$work/problem/flat
cp -R "$kit" "$flat"
for source in partial_grades.cc partial_grades.h icpc_main.cc; do
  sed 's|#include "check.h"|#include "framework/check.h"|' "$example/$source" >"$flat/$source"
done
quietly "the build script, a body that includes framework/check.h" env -C "$flat" CXX="$cxx" ./build

for program in "$grades_icpc" "$judge/run" "$work/problem/without-build-script/validator" \
  "$work/problem/without-build-script/tools-rule" \
  "$work/problem/without-build-script/tools-rule-static" "$flat/run"; do
  # The sample, as the example's README shows it.
  rm -rf "$work/feedback"
  mkdir "$work/feedback"
  actual=0
  (cd "$example/sample" &&
    exec "$program" input.txt answer.txt "$work/feedback" <output.txt >"$work/stdout" \
      2>"$work/stderr") || actual=$?
  [ "$actual" = 42 ] || fail "$program: sample: exit code $actual, expected 42"
  same_bytes "$program: sample: standard error" "$work/stderr" ''
  feedback_file "$program: sample" "$work/feedback/judgemessage.txt" \
    $'partially correct, grade 75: Верных строк: 3 из 4\n'
  feedback_file "$program: sample" "$work/feedback/score.txt" $'75\n'

  # A scoring body: full marks are a score of 100 too.
  icpc_verdict all-right "$program" 42 '' $'a \r\nb\r\n\n\n' $'a\nb\n' absent $'100\n'
  icpc_verdict none-right "$program" 43 '' $'2\n1\n' $'1\n2\n' \
    $'wrong answer: Верных строк: 0 из 2\n' absent
  icpc_verdict extra-line "$program" 43 '' $'1\n2\n' $'1\n' \
    $'wrong output format: output line 2, column 1, token 1: expected the end of the output, found "2"\n' absent
  icpc_verdict byte-26-is-data "$program" 43 '' $'a\x1Ab\n' $'a\n' \
    $'wrong answer: Верных строк: 0 из 1\n' absent
  icpc_verdict argument "$program" 5 '' $'1\n' $'1\n' \
    $'judge error: unknown argument bogus\n' absent case_sensitive bogus
  icpc_verdict default-validator-flags "$program" 42 '' $'1\n' $'1\n' absent $'100\n' \
    case_sensitive space_change_sensitive

  actual=0
  "$program" in ans >"$work/stdout" 2>"$work/stderr" </dev/null || actual=$?
  [ "$actual" = 5 ] || fail "$program: usage: exit code $actual, expected 5"
  same_bytes "$program: usage: standard error" "$work/stderr" \
    $'judge error: usage: '"$program"$' <input file> <answer file> <feedback dir> [<arguments>] < <output file>\n'
done

# Runs PROGRAM under the CMS checker protocol on in, ans and out with the given
# contents, the arguments after the output, and checks the exit code, standard output
# (the outcome) and standard error byte for byte.
cms_verdict() {  # NAME PROGRAM EXIT OUTCOME STDERR INPUT OUTPUT ANSWER [ARGUMENT...]
  local name=$1 program=$2 exit_code=$3 outcome=$4 stderr=$5
  local dir=$work/cms/$name
  mkdir -p "$dir"
  printf '%s' "$6" >"$dir/in"
  printf '%s' "$7" >"$dir/out"
  printf '%s' "$8" >"$dir/ans"
  shift 8
  local actual=0
  (cd "$dir" && exec "$program" in ans out "$@" >stdout 2>stderr </dev/null) || actual=$?
  [ "$actual" = "$exit_code" ] || fail "$name: exit code $actual, expected $exit_code"
  same_bytes "$name: standard output" "$dir/stdout" "$outcome"
  same_bytes "$name: standard error" "$dir/stderr" "$stderr"
}

# Builds the CMS program of an installed example as a CMS admin builds a task's
# `checker` manager: the one-file framework and the example's sources, linked
# statically (but in a sanitizer build, whose runtime links dynamically).
cms_build() {  # EXAMPLE SOURCE...
  local dir=$work/cms-checker/$1 source static=-static
  case $cxx_flags in *-fsanitize*) static= ;; esac
  mkdir -p "$work/cms-checker"
  cp -R "$kit" "$dir"
  for source in "${@:2}"; do cp "$prefix/share/doc/contest-check/examples/$1/$source" "$dir/"; done
  quietly "the CMS checker of $1" env -C "$dir" \
    sh -c "$(printf %q "$cxx") -std=c++20 -O2 $static -Wall -Wextra -Werror $cxx_flags -o checker *.cc"
}

# The example under the CMS protocol, built as an outside project and as a CMS admin
# builds it: the answer before the output, the grade as a share of the points.
cms_build partial-grades partial_grades.cc partial_grades.h cms_main.cc
for program in "$work/partial-grades/partial-grades-cms" "$work/cms-checker/partial-grades/checker"; do
  actual=0
  (cd "$example/sample" &&
    exec "$program" input.txt answer.txt output.txt >"$work/stdout" 2>"$work/stderr") ||
    actual=$?
  [ "$actual" = 0 ] || fail "$program: sample: exit code $actual, expected 0"
  same_bytes "$program: sample: standard output" "$work/stdout" $'0.75\n'
  same_bytes "$program: sample: standard error" "$work/stderr" \
    $'translate:partial\nADMIN_MESSAGE: partially correct, grade 75: Верных строк: 3 из 4\n'
  cms_verdict all-right "$program" 0 $'1.0\n' $'translate:success\nADMIN_MESSAGE: accepted\n' \
    '' $'a \r\nb\r\n\n\n' $'a\nb\n'
  cms_verdict none-right "$program" 0 $'0.0\n' \
    $'translate:wrong\nADMIN_MESSAGE: wrong answer: Верных строк: 0 из 2\n' '' $'2\n1\n' $'1\n2\n'
  cms_verdict one-in-three "$program" 0 $'0.33\n' \
    $'translate:partial\nADMIN_MESSAGE: partially correct, grade 33: Верных строк: 1 из 3\n' \
    '' $'1\n' $'1\n2\n3\n'
  cms_verdict byte-26-is-data "$program" 0 $'0.0\n' \
    $'translate:wrong\nADMIN_MESSAGE: wrong answer: Верных строк: 0 из 1\n' '' $'a\x1Ab\n' $'a\n'
  cms_verdict batch-test "$program" 0 $'0.5\n' \
    $'translate:partial\nADMIN_MESSAGE: partially correct, grade 50: Верных строк: 1 из 2\n' \
    '' $'1\n' $'1\n2\n' batch
  cms_verdict argument "$program" 5 '' $'judge error: unknown argument bogus\n' '' $'1\n' $'1\n' \
    bogus
  actual=0
  "$program" in ans >"$work/stdout" 2>"$work/stderr" </dev/null || actual=$?
  [ "$actual" = 5 ] || fail "$program: usage: exit code $actual, expected 5"
  same_bytes "$program: usage: standard error" "$work/stderr" \
    $'judge error: usage: '"$program"$' <input file> <answer file> <output file> [<arguments>]\n'
done

# Result numbers under the ICPC protocol: a grade k >= 0 is an accept with score.txt;
# a negative grade, 3 and 4 fail the check and leave only the failure's line; a
# comment's carriage return reaches judgemessage.txt as its glyph.
icpc_verdict probe-ok "$probe_icpc" 42 '0 fine' '' '' $'accepted: fine\n' absent
icpc_verdict probe-wrong-answer "$probe_icpc" 43 $'1 a\rb' '' '' $'wrong answer: a♪b\n' absent
icpc_verdict probe-wrong-format "$probe_icpc" 43 '2 x' '' '' $'wrong output format: x\n' absent
icpc_verdict probe-grade "$probe_icpc" 42 '7 one' '' '' $'partially correct, grade 1: one\n' $'1\n'
icpc_verdict probe-grade-zero "$probe_icpc" 42 '6 zero' '' '' \
  $'partially correct, grade 0: zero\n' $'0\n'
icpc_verdict probe-highest-grade "$probe_icpc" 42 '127 top' '' '' \
  $'partially correct, grade 121: top\n' $'121\n'
icpc_verdict probe-negative-grade "$probe_icpc" 5 '-1 minus' '' '' \
  $'judge error: a negative grade cannot be a score: partially correct, grade -7\n' absent
icpc_verdict probe-result-four "$probe_icpc" 5 '4 dropped' '' '' \
  $'judge error: invalid result number\n' absent
icpc_verdict probe-result-three "$probe_icpc" 5 '3 dropped' '' '' \
  $'judge error: invalid result number\n' absent
icpc_verdict probe-read-past-end "$probe_icpc" 5 '' '' '' \
  $'judge error: reading past the end of the file (in)\n' absent

# The examples built on the readers, each under the protocols it runs under: built
# as an outside project, and its ICPC program (or the input validator) also as a
# judge builds a problem package's directory, from the installed one-file framework,
# the build script and the example's installed sources.
for example in derangement shortest-path close-real derangement-input guess-number guess-passes; do
  build_outside "$example" "$source_dir/examples/$example"
done
# Builds the program `run` in a copy of the one-file framework with the given sources
# of an installed example.
judge_build() {  # EXAMPLE SOURCE...
  local dir=$work/judge/$1 source
  mkdir -p "$work/judge"
  cp -R "$kit" "$dir"
  for source in "${@:2}"; do cp "$prefix/share/doc/contest-check/examples/$1/$source" "$dir/"; done
  quietly "the build script for $1" env -C "$dir" CXX="$cxx" ./build
}
judge_build derangement derangement.cc derangement.h icpc_main.cc
judge_build shortest-path shortest_path.cc shortest_path.h icpc_main.cc
judge_build close-real close_real.cc close_real.h icpc_main.cc
judge_build derangement-input derangement_input.cc
cms_build derangement derangement.cc derangement.h cms_main.cc
cms_build close-real close_real.cc close_real.h cms_main.cc
judge_build guess-number guess_number.cc guess_number.h icpc_main.cc
judge_build guess-passes guess_passes.cc guess_passes.h icpc_main.cc

# The examples' generators, built as outside projects (above) and from the one-file
# form with the build script: both make the test of `17` that the golden file says.
for example in derangement shortest-path guess-number close-real; do
  dir=$work/generators/$example
  mkdir -p "$work/generators"
  cp -R "$kit" "$dir"
  cp "$prefix/share/doc/contest-check/examples/$example/${example//-/_}_gen.cc" "$dir/"
  quietly "the build script for $example-gen" env -C "$dir" CXX="$cxx" ./build
  golden=$(awk -v command="$example-gen 17" '{ digest = $1; $1 = ""; if (substr($0, 2) == command) print digest }' \
    "$source_dir/tests/generators_golden.txt")
  [ -n "$golden" ] || fail "$example-gen: no golden digest of \"$example-gen 17\""
  for program in "$work/$example/$example-gen" "$dir/run"; do
    digest=$("$program" 17 | sha256sum | cut -d' ' -f1)
    [ "$digest" = "$golden" ] || fail "$program 17: SHA-256 $digest, expected $golden"
  done
done

# One case of an example under every protocol it runs under: the classic program's
# exit code (0, 1, 2 or 5) and comment. The ICPC programs exit 42, 43, 43 or 5 for
# them, with the same verdict line in judgemessage.txt (none for an accept without a
# comment); the CMS programs, where the example has them, write the outcome 1.0, 0.0,
# 0.0 or nothing (exit code 5) and the same line after the contestant's text.
example_case() {  # NAME CLASSIC-EXIT INPUT OUTPUT ANSWER COMMENT
  local words icpc_words icpc_exit message cms_exit=0 outcome cms_text program
  case $2 in
    0) words=ok icpc_words=accepted icpc_exit=42 outcome=1.0 cms_text=success ;;
    1) words='WA Неверный ответ' icpc_words='wrong answer' icpc_exit=43 outcome=0.0 cms_text=wrong ;;
    2) words='PE Неверный формат вывода' icpc_words='wrong output format' icpc_exit=43 outcome=0.0 cms_text=wrong ;;
    *) words='ОШИБКА' icpc_words='judge error' icpc_exit=5 cms_exit=5 ;;
  esac
  verdict "$example-$1" "$work/$example/$example-classic" "$2" "$words $6 "$'\r\n' "$3" "$4" "$5"
  message="$icpc_words${6:+: $6}"$'\n'
  [ "$2$6" != 0 ] || message=absent
  icpc_verdict "$example-$1" "$work/$example/$example" "$icpc_exit" "$3" "$4" "$5" "$message" absent
  icpc_verdict "$example-$1-one-file" "$work/judge/$example/run" "$icpc_exit" "$3" "$4" "$5" \
    "$message" absent
  [ -x "$work/$example/$example-cms" ] || return 0
  message="$icpc_words${6:+: $6}"$'\n'
  for program in "$work/$example/$example-cms" "$work/cms-checker/$example/checker"; do
    if [ "$cms_exit" = 5 ]; then
      cms_verdict "$example-$1" "$program" 5 '' "$message" "$3" "$4" "$5"
    else
      cms_verdict "$example-$1" "$program" 0 "$outcome"$'\n' \
        "translate:$cms_text"$'\nADMIN_MESSAGE: '"$message" "$3" "$4" "$5"
    fi
  done
}

example=derangement
example_case right 0 $'5\n' $'2 3 4 5 1\n' $'2 1 4 5 3\n' ''
example_case any-blanks 0 $'5\n' $'2\n1\r\n4 5 3  \n\n' $'2 1 4 5 3\n' ''
example_case fixed-point 1 $'5\n' $'2 1 3 5 4\n' '' 'p[3] = 3'
example_case fixed-point-then-more 1 $'5\n' $'2 1 3 5 4 6\n' '' 'p[3] = 3'
example_case repeat 1 $'5\n' $'2 1 4 5 2\n' '' \
  'output line 1, column 9, token 5: expected a permutation p[i] of 1 to 5, found "2" a second time'
example_case repeat-before-fixed-point 1 $'5\n' $'2 2 3 5 4\n' '' \
  'output line 1, column 3, token 2: expected a permutation p[i] of 1 to 5, found "2" a second time'
example_case out-of-range 1 $'5\n' $'2 1 4 5 9\n' '' \
  'output line 1, column 9, token 5: expected an integer p[i] in [1, 5], found "9"'
example_case past-64-bits 1 $'5\n' $'2 1 4 5 99999999999999999999\n' '' \
  'output line 1, column 9, token 5: expected an integer p[i] in [1, 5], found "99999999999999999999"'
example_case not-an-integer 2 $'5\n' $'2 1 4 5 x\n' '' \
  'output line 1, column 9, token 5: expected an integer p[i] in [1, 5], found "x"'
example_case leading-zero 2 $'5\n' $'02 1 4 5 3\n' '' \
  'output line 1, column 1, token 1: expected an integer p[i] in [1, 5], found "02"'
example_case too-few 2 $'5\n' $'2 1 4 5\n' '' \
  'output line 2, column 1, token 5: expected an integer p[i] in [1, 5], found the end of the output'
example_case too-many 2 $'5\n' $'2 1 4 5 3 6\n' '' \
  'output line 1, column 11, token 6: expected the end of the output, found "6"'
example_case bad-input 5 $'1\n' $'1\n' '' \
  'input line 1, column 1, token 1: expected an integer n in [2, 100000], found "1" (in)'

example=shortest-path
graph=$'4 5 1 4\n1 2 1\n2 4 5\n1 3 2\n3 4 2\n2 4 9\n'
example_case right 0 "$graph" $'4\n1 3 4\n' $'4\n' ''
example_case longer 1 "$graph" $'6\n1 2 4\n' $'4\n' 'the path is longer than the shortest, 4'
example_case wrong-sum 1 "$graph" $'5\n1 3 4\n' $'4\n' 'the path weighs 4, not 5'
example_case heavier 1 "$graph" $'3\n1 3 4\n' $'4\n' \
  'output line 2, column 5, token 4: the path weighs more than 3'
example_case not-from-s 1 "$graph" $'2\n3 4\n' $'4\n' \
  'output line 2, column 1, token 2: the path starts at 3, not at s = 1'
example_case not-to-t 1 "$graph" $'2\n1 3\n' $'4\n' \
  'output line 2, column 3, token 3: the path ends at 3, not at t = 4'
example_case no-edge 1 "$graph" $'4\n1 4\n' $'4\n' 'output line 2, column 3, token 3: no edge joins 1 and 4'
example_case says-unreachable 1 "$graph" $'-1\n' $'4\n' 'a path of length 4 exists'
example_case no-path 2 "$graph" $'4\n' $'4\n' \
  'output line 2, column 1, token 2: expected an integer vertex in [1, 4], found the end of the output'
example_case answer-longer 5 "$graph" $'4\n1 3 4\n' $'6\n' \
  'answer line 1, column 1, token 1: the output has a path of length 4 (ans)'
example_case answer-unreachable 5 "$graph" $'4\n1 3 4\n' $'-1\n' \
  'answer line 1, column 1, token 1: the output has a path of length 4 (ans)'
example_case answer-empty 5 "$graph" $'4\n1 3 4\n' '' \
  'answer line 1, column 1, token 1: expected an integer length in [-1, 1000000000000000000], found the end of the answer (ans)'
example_case bad-graph 5 $'4 1 1 4\n5 2 1\n' $'4\n1 3 4\n' $'4\n' \
  'input line 2, column 1, token 5: expected an integer u in [1, 4], found "5" (in)'
example_case unreachable 0 $'3 1 1 3\n1 2 5\n' $'-1\n' $'-1\n' ''
example_case unreachable-with-path 2 $'3 1 1 3\n1 2 5\n' $'-1\n1\n' $'-1\n' \
  'output line 2, column 1, token 2: expected the end of the output, found "1"'
example_case s-is-t 0 $'2 0 2 2\n' $'0\n2\n' $'0\n' ''

example=close-real
example_case right 0 '' $'3.1415930\n' $'3.14159265358979\n' ''
example_case absolute-bound 0 '' $'1.000001\n' $'1\n' ''
example_case past-absolute-bound 1 '' $'1.0000010000000001\n' $'1\n' \
  'output line 1, column 1, token 1: 1.0000010000000001 is not within 1e-6 of 1'
example_case relative-bound 0 '' $'1000001\n' $'1e6\n' ''
example_case past-relative-bound 1 '' $'2.5000026e10\n' $'2.5e10\n' \
  'output line 1, column 1, token 1: 25000026000 is not within 1e-6 of 25000000000'
example_case exponent 0 '' $'-1E-6\n' $'0\n' ''
example_case not-a-real 2 '' $'nan\n' $'1\n' 'output line 1, column 1, token 1: expected a real x, found "nan"'
example_case two-reals 2 '' $'1 2\n' $'1\n' 'output line 1, column 3, token 2: expected the end of the output, found "2"'
example_case empty 2 '' '' $'1\n' 'output line 1, column 1, token 1: expected a real x, found the end of the output'
example_case answer-not-a-real 5 '' $'1\n' $'x\n' \
  'answer line 1, column 1, token 1: expected a real x, found "x" (ans)'

# The input validator: exit code 42 (valid, nothing written) or 43 (invalid, one
# line on standard error), for the program built both ways.
validation() {  # NAME EXIT INPUT STDERR [ARGUMENT...]
  local name=$1 exit_code=$2 stderr=$4 program actual
  printf '%s' "$3" >"$work/validated"
  shift 4
  for program in "$work/derangement-input/derangement-input" "$work/judge/derangement-input/run"; do
    actual=0
    "$program" "$@" <"$work/validated" >"$work/stdout" 2>"$work/stderr" || actual=$?
    [ "$actual" = "$exit_code" ] || fail "$program: $name: exit code $actual, expected $exit_code"
    same_bytes "$program: $name: standard error" "$work/stderr" "$stderr"
    [ ! -s "$work/stdout" ] || fail "$program: $name: standard output is not empty"
  done
}
validation valid 42 $'5\n' ''
validation least 42 $'2\n' ''
validation greatest 42 $'100000\n' ''
validation too-small 43 $'1\n' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found "1"\n'
validation too-large 43 $'100001\n' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found "100001"\n'
validation leading-zero 43 $'05\n' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found "05"\n'
validation plus 43 $'+5\n' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found "+5"\n'
validation leading-space 43 $' 5\n' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found " "\n'
validation no-line-feed 43 '5' $'invalid: input line 1, column 2: expected a line feed, found the end of the input\n'
validation carriage-return 43 $'5\r\n' $'invalid: input line 1, column 2: expected a line feed, found "\\x0D"\n'
validation trailing-space 43 $'5 \n' $'invalid: input line 1, column 2: expected a line feed, found " "\n'
validation blank-line-after 43 $'5\n\n' $'invalid: input line 2, column 1: expected the end of the input, found "\\x0A"\n'
validation second-number 43 $'5\n6\n' $'invalid: input line 2, column 1, token 2: expected the end of the input, found "6"\n'
validation byte-26 43 $'5\x1A\n' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found "5\\x1A"\n'
validation empty 43 '' $'invalid: input line 1, column 1, token 1: expected an integer n in [2, 100000], found the end of the input\n'
validation argument 5 $'5\n' $'judge error: unknown argument extra\n' extra
validation constraints 42 $'5\n' '' --constraints_file "$work/constraints"
same_bytes "constraints file" "$work/constraints" $'n n 0 0 5 5 2 100000\n'

# The multi-pass example, its passes played by hand as a judge plays them: each pass
# a plain run on the last pass's nextpass.in, taken away from the feedback directory.
# judgemessage.txt gains a line a pass, and the test's verdict leaves nothing but it.
# Runs the pass of TEAM-OUTPUT and checks its exit code, that standard error is empty
# (the pass's line is in judgemessage.txt, which passes_left checks), the next pass's
# input ("absent" for none), and then takes that input as the next pass's.
guess_pass() {  # PROGRAM EXIT TEAM-OUTPUT NEXTPASS
  local dir=$work/passes actual=0 what="$1: pass on ${3%$'\n'}"
  printf '%s' "$3" >"$dir/out"
  "$1" "$dir/in" "$dir/ans" "$dir/feedback/" <"$dir/out" >"$dir/stdout" 2>"$dir/stderr" || actual=$?
  [ "$actual" = "$2" ] || fail "$what: exit code $actual, expected $2"
  same_bytes "$what: standard error" "$dir/stderr" ''
  [ ! -s "$dir/stdout" ] || fail "$what: standard output is not empty"
  feedback_file "$what" "$dir/feedback/nextpass.in" "$4"
  [ "$4" = absent ] || mv "$dir/feedback/nextpass.in" "$dir/in"
}
# Starts a test of the game: n = 10, x = 7, a clean feedback directory.
new_guess_test() {
  rm -rf "$work/passes"
  mkdir -p "$work/passes/feedback"
  printf '10 0\n' >"$work/passes/in"
  printf '7\n' >"$work/passes/ans"
}
# Checks that judgemessage.txt holds MESSAGE and is all that is left.
passes_left() {  # PROGRAM MESSAGE
  feedback_file "$1: passes" "$work/passes/feedback/judgemessage.txt" "$2"
  local others
  others=$(find "$work/passes/feedback" -mindepth 1 ! -name judgemessage.txt -printf '%f ')
  [ -z "$others" ] || fail "$1: passes: other files in the feedback directory: $others"
}
for program in "$work/guess-passes/guess-passes" "$work/judge/guess-passes/run"; do
  new_guess_test
  guess_pass "$program" 42 $'5\n' $'10 1\n5 >\n'
  guess_pass "$program" 42 $'8\n' $'10 2\n5 >\n8 <\n'
  guess_pass "$program" 42 $'7\n' absent
  passes_left "$program" $'accepted: guess 1: 5 >\naccepted: guess 2: 8 <\naccepted: guessed in 3 passes\n'

  new_guess_test
  guess_pass "$program" 42 $'5\n' $'10 1\n5 >\n'
  guess_pass "$program" 43 $'x\n' absent
  passes_left "$program" \
    $'accepted: guess 1: 5 >\nwrong output format: output line 1, column 1, token 1: expected an integer y in [1, 10], found "x"\n'

  new_guess_test
  guess_pass "$program" 43 $'11\n' absent
  passes_left "$program" \
    $'wrong answer: output line 1, column 1, token 1: expected an integer y in [1, 10], found "11"\n'
done

# The interactive example beside a team, joined as a judge joins them, by two FIFOs,
# for n = 10, x = 7. The team script's standard input is what the validator writes;
# `received` holds the lines the team read. A validator that waits for a byte the
# team sends only after its reply is stopped by the timeout and fails.
need timeout coreutils
interactive() {  # NAME PROGRAM EXIT JUDGEMESSAGE TEAM-SCRIPT [RECEIVED]
  local dir=$work/interactive/$1 actual=0 team
  mkdir -p "$dir/feedback"
  printf '10 7\n' >"$dir/in"
  : >"$dir/ans"
  rm -f "$dir/to-team" "$dir/from-team" "$dir/received"
  mkfifo "$dir/to-team" "$dir/from-team"
  # Each side opens first the FIFO the other opens first, so neither blocks.
  (cd "$dir" && exec sh -c "$5" >from-team <to-team) &
  team=$!
  (cd "$dir" && exec timeout 20 "$2" in ans feedback/ <from-team >to-team 2>stderr) || actual=$?
  wait "$team" || true
  [ "$actual" = "$3" ] || fail "$1: exit code $actual, expected $3"
  same_bytes "$1: standard error" "$dir/stderr" ''
  feedback_file "$1" "$dir/feedback/judgemessage.txt" "$4"
  [ -z "${6:-}" ] || same_bytes "$1: what the team read" "$dir/received" "$6"
}
# Halves the range at each question.
halving_team='read n; echo "$n" >>received; lo=1 hi=$n
while :; do
  y=$(( (lo + hi) / 2 )); echo "? $y"
  read r; echo "$r" >>received
  case $r in "<") hi=$((y - 1)) ;; ">") lo=$((y + 1)) ;; *) echo "! $y"; exit 0 ;; esac
done'
for program in "$work/guess-number/guess-number" "$work/judge/guess-number/run"; do
  name=$(basename "$(dirname "$program")")-$(basename "$program")
  interactive "$name-right" "$program" 42 $'accepted: 4 questions\n' "$halving_team" \
    $'10\n>\n<\n>\n=\n'
  interactive "$name-wrong-guess" "$program" 43 \
    $'wrong answer: output line 2, column 3, token 4: the guess 6 is wrong: the number is 7\n' \
    'read n; echo "? 5"; read r; echo "! 6"'
  interactive "$name-early-end" "$program" 43 \
    $'wrong answer: the team\'s output ended before its final guess, after 1 questions\n' \
    'read n; echo "? 5"; read r'
  interactive "$name-question-31" "$program" 43 \
    $'wrong answer: output line 31, column 3, token 62: question 31 is one more than 30\n' \
    'read n; i=0; while [ $i -lt 31 ]; do echo "? 1"; read r; i=$((i + 1)); done'
done

# The guessing game's CMS manager, built as an outside project and as a CMS admin
# builds a communication task's `manager`, against teams on two FIFOs opened as CMS's
# sandbox opens them: the team's standard input, the FIFO to it, first. (The outside
# project was built above with the other examples.)
cms_build guess-number guess_number.cc guess_number.h cms_main.cc
# Runs PROGRAM as a manager on INPUT against the team `sh -c SCRIPT`, and checks its
# exit code, standard output and standard error byte for byte.
cms_manager() {  # NAME PROGRAM INPUT EXIT OUTCOME STDERR SCRIPT
  local name=$1 program=$2 dir=$work/cms-manager/$1 actual=0 team
  mkdir -p "$dir"
  mkfifo "$dir/from_user" "$dir/to_user"
  printf '%s' "$3" >"$dir/in"
  (exec <"$dir/to_user" >"$dir/from_user" && exec sh -c "$7") &
  team=$!
  timeout 60 "$program" "$dir/from_user" "$dir/to_user" <"$dir/in" >"$dir/stdout" \
    2>"$dir/stderr" || actual=$?
  # A team still waiting for a manager that failed before it opened the FIFOs.
  kill "$team" 2>/dev/null || true
  wait "$team" 2>/dev/null || true
  [ "$actual" = "$4" ] || fail "$name: exit code $actual, expected $4"
  same_bytes "$name: standard output" "$dir/stdout" "$5"
  same_bytes "$name: standard error" "$dir/stderr" "$6"
}
halving='read -r n; low=1; high=$n
while [ "$low" -lt "$high" ]; do
  middle=$(( (low + high) / 2 )); echo "? $middle"; read -r reply
  case $reply in "=") low=$middle high=$middle ;; "<") high=$((middle - 1)) ;; *) low=$((middle + 1)) ;; esac
done
echo "! $low"'
for program in "$work/guess-number/guess-number-cms" "$work/cms-checker/guess-number/checker"; do
  label=$(basename "$program")
  cms_manager "$label-right" "$program" $'1000 737\n' 0 $'1.0\n' \
    $'translate:success\nADMIN_MESSAGE: accepted: 9 questions\n' "$halving"
  cms_manager "$label-one-line" "$program" $'10 1\n' 0 $'1.0\n' \
    $'translate:success\nADMIN_MESSAGE: accepted: 1 questions\n' \
    "$(cat "$source_dir/tests/teams/guess_number_one_line.sh")"
  cms_manager "$label-wrong" "$program" $'1000 737\n' 0 $'0.0\n' \
    $'translate:wrong\nADMIN_MESSAGE: wrong answer: output line 1, column 3, token 2: the guess 1 is wrong: the number is 737\n' \
    'read -r n; echo "! 1"; read -r reply'
  cms_manager "$label-bad-input" "$program" $'0 0\n' 5 '' \
    $'judge error: input line 1, column 1, token 1: expected an integer n in [1, 1000000000], found "0" (standard input)\n' \
    'read -r n'
done

finish
