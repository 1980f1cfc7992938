#!/bin/bash
# Installs check into a temporary prefix, builds the partial-grades example and a
# result-number probe against it as outside projects would, and checks their verdicts
# byte for byte: console text, exit code, empty standard output and result file.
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

prefix=$work/prefix
quietly "cmake --install into $prefix" cmake --install "$build_dir" --prefix "$prefix"

# Exactly the public headers are installed, with their in-tree paths; no platform
# header, no internals.
headers=$(cd "$prefix/include" && find . -type f | sort)
expected_headers="./check/framework/char_stream.h
./check/framework/check.h
./check/framework/finish_check.h
./check/framework/result_number.h
./check/framework/run_check.h
./check/text/byte_string.h
./check/text/cp866.h"
[ "$headers" = "$expected_headers" ] || fail "installed headers: $headers"
if grep -l '"platform/\|framework/protocol.h\|framework/texts.h\|framework/verdict.h' -r "$prefix/include"; then
  fail "an installed header includes a private one"
fi
[ -x "$prefix/bin/check" ] || fail "no program in bin/"
[ -f "$prefix/$libdir/libcheck_framework.a" ] || fail "no static library in $libdir/"
[ "$(MANPATH=$prefix/share/man man -w check)" = "$prefix/share/man/man1/check.1" ] ||
  fail "man does not find the installed page"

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
probe=$work/result-body/result-body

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
  $'PE Неверный формат вывода Лишняя информация в выходном файле \r\n' '' $'1\n2\n' $'1\n'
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

finish
