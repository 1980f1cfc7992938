#!/bin/sh
# guess-number: never reads; writes ten questions and a guess at once and exits.
for y in 1 2 3 4 5 6 7 8 9 10; do echo "? $y"; done
echo "! 1"
