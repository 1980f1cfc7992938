#!/bin/sh
# Writes each byte from 0 to 255 once, without reading, and exits.
i=0
while [ "$i" -lt 256 ]; do
  printf "\\$(printf %03o "$i")"
  i=$((i + 1))
done
