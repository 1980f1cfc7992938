# Shared by the installation tests: failing loudly, required tools, a scratch
# directory, and byte-exact comparison of what a run wrote.

failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A test must never pass for want of a tool: a missing one stops it at once.
need() {  # TOOL DEBIAN-PACKAGE
  if ! command -v "$1" >/dev/null; then
    echo "FAIL: '$1' is not installed (Debian package $2)" >&2
    exit 1
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Compares a file with the one expected of it, showing both when they differ.
same_file() {  # WHAT FILE EXPECTED-FILE
  if ! cmp -s "$3" "$2"; then
    fail "$1"
    echo "  expected:" >&2; od -c "$3" | sed 's/^/    /' >&2
    echo "  actual:" >&2; od -c "$2" | sed 's/^/    /' >&2
  fi
}

# Compares a file with the bytes expected of it.
same_bytes() {  # WHAT FILE EXPECTED-BYTES
  printf '%s' "$3" >"$work/expected"
  same_file "$1" "$2" "$work/expected"
}

# Runs a command that must succeed, showing its output only when it does not.
quietly() {  # WHAT COMMAND...
  local what=$1
  shift
  if ! "$@" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "FAIL: $what" >&2
    exit 1
  fi
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
