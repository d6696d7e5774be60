#!/usr/bin/env bash
# On a pipe the program's output is fully buffered; it must flush exactly where it is about
# to wait for input, and nowhere else: one write up to the prompt, one up to the pause prompt.
#
#   writes.sh PROGRAM
set -euo pipefail
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
printf '2\n\n' | strace -qq -e trace=write -e signal=none -o "$trace" "$1" | cat >/dev/null
writes=$(grep -c '^write(1,' "$trace" || true)
if [[ $writes != 2 ]]; then
    echo "FAIL: $writes writes to standard output, expected 2:" >&2
    cat "$trace" >&2
    exit 1
fi
echo "two writes: the prompt, then the rest up to the pause prompt"
