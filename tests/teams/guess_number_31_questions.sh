#!/bin/sh
# guess-number: asks `? 1` 31 times, one more than allowed, reading each reply, then
# ends with `! 1`.
read -r n || exit 0
i=0
while [ "$i" -lt 31 ]; do
  echo "? 1"
  read -r reply || exit 0
  i=$((i + 1))
done
echo "! 1"
