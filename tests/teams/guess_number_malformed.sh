#!/bin/sh
# guess-number: answers n with a line that is neither a question nor a guess, then
# waits for what comes back, and exits 0 at its end of file.
read -r n || exit 0
echo "guess 1"
read -r reply || exit 0
