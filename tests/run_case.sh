#!/usr/bin/env bash
# Runs the program once on a given standard input and compares its standard output, its
# standard error and its exit status with what is expected, byte for byte.
#
#   run_case.sh INPUT EXPECTED_OUT EXPECTED_ERR STATUS LINE_END ACTUAL -- [EMULATOR...] PROGRAM [ARGS...]
#
# EXPECTED_ERR may be - for an empty standard error. With LINE_END=CRLF (Windows) every line
# must end in CR LF, and is compared as if it ended in LF. What the program wrote is kept in
# ACTUAL.out and ACTUAL.err.
set -u
input=$1 expected_out=$2 expected_err=$3 expected_status=$4 line_end=$5 actual=$6
shift 7

"$@" <"$input" >"$actual.out" 2>"$actual.err"
status=$?

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Reads the whole file $2 into the variable named $1, trailing line ends included.
slurp() { IFS= read -r -d '' "$1" <"$2" || true; }

compare() {
    local stream=$1 expected=$2 got want=""
    slurp got "$actual.$stream"
    if [[ $line_end == CRLF ]]; then
        local rest=${got//$'\r\n'/}
        [[ $rest == *[$'\r\n']* ]] && fail "standard $stream has a line end other than CR LF"
        got=${got//$'\r\n'/$'\n'}
    fi
    [[ $expected == - ]] || slurp want "$expected"
    if [[ $got != "$want" ]]; then
        fail "standard $stream differs from ${expected/#-/nothing} (kept in $actual.$stream)"
        diff -u <(printf '%s' "$want") <(printf '%s' "$got") | tail -n +3 >&2
    fi
}

[[ $status == "$expected_status" ]] || fail "exit status $status, expected $expected_status"
compare out "$expected_out"
compare err "$expected_err"
exit $((failures > 0))
