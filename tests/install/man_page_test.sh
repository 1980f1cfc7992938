#!/bin/bash
# Renders a built manual page with warnings on, in a UTF-8 and in an ASCII locale,
# and checks that it quotes the program's own texts exactly: either every cp866 text
# of a header and every text of its English table that stands alone on its line, as
# written in the page's source ("texts"), or every message form that
# a header's opening comment lists on lines of its own, as the page reads once
# rendered ("forms").
#
# usage: man_page_test.sh PAGE VERSION texts|forms HEADER
set -eu
page=$1 version=$2 kind=$3 header=$4
. "$(dirname "$0")/lib.sh"
need man man-db
need groff groff-base

for locale in C.UTF-8 C; do
  LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$work/page.$locale" \
    2>"$work/warnings" || fail "$locale: man -l failed"
  [ ! -s "$work/warnings" ] || fail "$locale: warnings: $(cat "$work/warnings")"
done
grep -q "check $version" "$work/page.C.UTF-8" || fail "the page lacks version $version"
# The classic protocol's page quotes its Russian texts: in UTF-8 as they are, in ASCII
# transliterated. A page of the ICPC side is English and checked for it only where it
# quotes a Russian text.
if [ "$kind" = texts ] || grep -q 'Неверный' "$page"; then
  grep -q 'Неверный' "$work/page.C.UTF-8" || fail "no Cyrillic in UTF-8"
  grep -q 'Nevernyj' "$work/page.C" || fail "no transliteration in ASCII"
fi

case $kind in
  texts)
    quoted=$page
    list() {
      sed -n 's/.*cp866("\([^"]*\)").*/\1/p' "$header"
      sed -n '/englishTexts = {/,/^};/s/^ *\(\.[A-Za-z]* = \)\{0,1\}"\([^"][^"]*\)",$/\2/p' "$header"
    }
    ;;
  forms)
    # Wide enough that no form is broken across lines.
    LC_ALL=C.UTF-8 MANWIDTH=250 man -l "$page" >"$work/wide" 2>/dev/null
    quoted=$work/wide
    list() { sed -n '1,/^[^/]/s|^//   \(.*\)$|\1|p' "$header"; }
    ;;
  *)
    echo "usage: man_page_test.sh PAGE VERSION texts|forms HEADER" >&2
    exit 2
    ;;
esac
count=0
while IFS= read -r text; do
  count=$((count + 1))
  grep -qF -- "$text" "$quoted" || fail "the page does not quote \"$text\""
done < <(list)
[ "$count" -gt 5 ] || fail "found only $count texts in $header"

finish
