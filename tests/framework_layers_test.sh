#!/bin/bash
# The framework's layers (framework/check.h): every file of framework/ says its layer
# in its file-top comment (a source takes its header's), and includes only files of
# its own layer and of those below; none includes a protocol's room.
#
# usage: framework_layers_test.sh SOURCE-DIR
set -eu
cd "$1/framework"
status=0

layer_of() {  # FILE: its layer, or nothing
  local own
  own=$(sed -n 's|^// Layer \([0-9]\) of the framework.*|\1|p' "$1" | head -1)
  if [ -z "$own" ] && [ "${1%.cc}" != "$1" ] && [ -f "${1%.cc}.h" ]; then
    own=$(sed -n 's|^// Layer \([0-9]\) of the framework.*|\1|p' "${1%.cc}.h" | head -1)
  fi
  echo "$own"
}

for file in *.h *.cc; do
  layer=$(layer_of "$file")
  if [ -z "$layer" ]; then
    echo "framework/$file says no layer"
    status=1
    continue
  fi
  while read -r included; do
    [ -f "$included" ] || continue
    below=$(layer_of "$included")
    if [ -z "$below" ] || [ "$below" -gt "$layer" ]; then
      echo "framework/$file (layer $layer) includes framework/$included (layer ${below:-none})"
      status=1
    fi
  done < <(sed -n 's|^#include "framework/\([^"]*\)".*|\1|p' "$file")
  if grep -q '^#include "protocols/' "$file"; then
    echo "framework/$file includes a protocol's room"
    status=1
  fi
done
exit $status
