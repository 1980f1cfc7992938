#!/bin/sh
# guess-number: writes one question and waits for its reply before it writes
# anything more (a validator that waits for more than the question deadlocks here),
# then ends with `! 1`.
read -r n || exit 0
echo "? 1"
read -r reply || exit 0
echo "! 1"
