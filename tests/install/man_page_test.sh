#!/bin/bash
# Renders the built manual page with warnings on, in a UTF-8 and in an ASCII locale,
# and checks that it quotes each of the program's own texts exactly.
#
# usage: man_page_test.sh PAGE TEXTS-HEADER VERSION
set -eu
page=$1 texts=$2 version=$3
. "$(dirname "$0")/lib.sh"
need man man-db
need groff groff-base

for locale in C.UTF-8 C; do
  LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$work/page.$locale" \
    2>"$work/warnings" || fail "$locale: man -l failed"
  [ ! -s "$work/warnings" ] || fail "$locale: warnings: $(cat "$work/warnings")"
done
grep -q "check $version" "$work/page.C.UTF-8" || fail "the page lacks version $version"
grep -q 'PE Неверный формат вывода' "$work/page.C.UTF-8" || fail "no Cyrillic in UTF-8"
grep -q 'PE Nevernyj format vyvoda' "$work/page.C" || fail "no transliteration in ASCII"

# Every text of the program, as written in its source, stands in the page's source.
count=0
while IFS= read -r text; do
  count=$((count + 1))
  grep -qF -- "$text" "$page" || fail "the page does not quote \"$text\""
done < <(sed -n 's/.*cp866("\([^"]*\)").*/\1/p' "$texts")
[ "$count" -gt 10 ] || fail "found only $count texts in $texts"

finish
