#!/bin/sh
# guess-number: answers n with a line that is neither a question nor a guess, then
# waits for what comes back.
read -r n || exit 0
echo "guess 1"
read -r reply
