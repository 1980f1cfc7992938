#!/bin/bash
# The examples' generators, run as a jury's tool runs them: for each command in the
# golden file, the SHA-256 of the test on standard output must be the one written
# there (the same bytes from every compiler, standard library and optimisation
# level), with exit code 0 and nothing on standard error. Then their faults: exit code
# 1, exactly one line on standard error, nothing on standard output.
#
# usage: generators_golden_test.sh GOLDEN-FILE PROGRAM...
#   GOLDEN-FILE  lines "SHA-256 PROGRAM-NAME ARGUMENT...", # for comments
#   PROGRAM      the generators, each found by its file's name
set -u
golden=$1
shift
declare -A programs
for program in "$@"; do programs[$(basename "$program")]=$program; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  printf 'FAIL %s\n' "$*"
  failures=$((failures + 1))
}

while read -r digest name arguments; do
  case $digest in '' | '#'*) continue ;; esac
  program=${programs[$name]:-}
  [ -n "$program" ] || { fail "no program $name"; continue; }
  # shellcheck disable=SC2086 # the arguments are words
  "$program" $arguments >"$work/out" 2>"$work/err"
  code=$?
  actual=$(sha256sum <"$work/out" | cut -d' ' -f1)
  [ "$code" = 0 ] || fail "$name $arguments: exit code $code: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$name $arguments: standard error: $(cat "$work/err")"
  [ "$actual" = "$digest" ] || fail "$name $arguments: SHA-256 $actual, expected $digest ($(head -c 60 "$work/out" | tr '\n' ' '))"
done <"$golden"

# Faults: each program, its arguments, and its expected line on standard error.
faults=(
  "derangement-gen|17 n=1|derangement-gen: parameter n: expected an integer in [2, 100000], found \"1\""
  "derangement-gen|17 n=05|derangement-gen: parameter n: expected an integer in [2, 100000], found \"05\""
  "derangement-gen|n=+5|derangement-gen: parameter n: expected an integer in [2, 100000], found \"+5\""
  "derangement-gen|n=99999999999999999999|derangement-gen: parameter n: expected an integer in [2, 100000], found \"99999999999999999999\""
  "derangement-gen|n=|derangement-gen: parameter n: expected an integer in [2, 100000], found \"\""
  "derangement-gen|17 N=5|derangement-gen: unknown parameter N (this generator takes n=)"
  "derangement-gen|n=5 n=6|derangement-gen: parameter n is given twice"
  "guess-number-gen|n=10 x=11|guess-number-gen: parameter x: expected an integer in [1, 10], found \"11\""
  "guess-number-gen|n=10 y=3|guess-number-gen: unknown parameter y (this generator takes n=, skew=, x=)"
  "shortest-path-gen|n=5 m=3|shortest-path-gen: parameter m: expected an integer in [4, 10], found \"3\""
  "close-real-gen|lo=2 hi=1|close-real-gen: decimal: the range [2000000, 1000000] is empty"
  "close-real-gen|lo=x|close-real-gen: parameter lo: expected a real in [-1e12, 1e12], found \"x\""
  "close-real-gen|lo=0.0000001|close-real-gen: decimal: a bound is not a multiple of 10^-6 or times 10^6 does not fit 64 bits"
)
for fault in "${faults[@]}"; do
  IFS='|' read -r name arguments expected <<<"$fault"
  # shellcheck disable=SC2086
  "${programs[$name]}" $arguments >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 1 ] || fail "$name $arguments: exit code $code, expected 1"
  [ ! -s "$work/out" ] || fail "$name $arguments: standard output is not empty"
  printf '%s\n' "$expected" >"$work/expected"
  cmp -s "$work/err" "$work/expected" || fail "$name $arguments: standard error: $(cat "$work/err")"
done

# A closed pipe or a full disk is a fault, never a short test.
"${programs[derangement-gen]}" 1 >/dev/full 2>"$work/err"
code=$?
[ "$code" = 1 ] || fail "derangement-gen to /dev/full: exit code $code"
grep -qx 'derangement-gen: cannot write the test to standard output: No space left on device' "$work/err" ||
  fail "derangement-gen to /dev/full: $(cat "$work/err")"
"${programs[shortest-path-gen]}" 1 n=100000 m=200000 2>"$work/err" | head -c 1 >/dev/null
code=${PIPESTATUS[0]}
[ "$code" = 1 ] || fail "shortest-path-gen into a closed pipe: exit code $code"
grep -qx 'shortest-path-gen: cannot write the test to standard output: its reader has gone (a closed pipe)' "$work/err" ||
  fail "shortest-path-gen into a closed pipe: $(cat "$work/err")"

if [ "$failures" -gt 0 ]; then
  printf '%d failures\n' "$failures"
  exit 1
fi
printf 'every test as written, every fault refused\n'
