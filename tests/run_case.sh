#!/usr/bin/env bash
# Runs the program once on a given standard input and compares its standard output, its
# standard error and its exit status with what is expected, byte for byte.
#
#   run_case.sh [OPTION] INPUT EXPECTED_OUT EXPECTED_ERR STATUS LINE_END ACTUAL -- [EMULATOR...] PROGRAM [ARGS...]
#
# EXPECTED_ERR may be - for an empty standard error. With LINE_END=CRLF (Windows) every line
# must end in CR LF, and is compared as if it ended in LF. What the program wrote is kept in
# ACTUAL.out and ACTUAL.err. One OPTION makes reading or writing fail:
#   --stdin FILE        standard input comes from FILE (a directory) instead of INPUT
#   --stdout FILE       standard output goes to FILE (/dev/full) and is not compared
#   --file-limit KIB    standard output may grow to KIB KiB only (ulimit -f, SIGXFSZ
#                       ignored, so that the write fails instead); what got written must
#                       be the start of EXPECTED_OUT
# Otherwise the outputs may grow to 64 KiB: no run writes more than about 6 KB (89 steps at
# most, the largest float's lines the longest), so a program that writes more has a loop
# that does not end, and the kernel stops it (SIGXFSZ) before it fills the disk (node ignores
# SIGXFSZ: its writes beyond the limit fail, and the case ends at its timeout). With
# --file-limit, whose writes fail instead, a loop that does not end is stopped after 10 s of
# processor time (SIGXCPU): a run takes a few milliseconds, 0.2 s under an emulator.
set -u
output_limit_kib=64 cpu_limit_seconds=10
stdin="" stdout="" file_limit=""
case $1 in
    --stdin) stdin=$2; shift 2 ;;
    --stdout) stdout=$2; shift 2 ;;
    --file-limit) file_limit=$2; shift 2 ;;
esac
input=$1 expected_out=$2 expected_err=$3 expected_status=$4 line_end=$5 actual=$6
shift 7

run() {
    if [[ -n $file_limit ]]; then
        (trap '' XFSZ; ulimit -f "$file_limit" -S -t "$cpu_limit_seconds"; exec "$@") <"$input" \
            >"$actual.out" 2>"$actual.err"
    else
        (ulimit -f "$output_limit_kib" && exec "$@") <"${stdin:-$input}" >"${stdout:-$actual.out}" \
            2>"$actual.err"
    fi
}
run "$@"
status=$?
# Under load, wine now and then ends a start with status 1 before the program runs, writing
# nothing (its own words are off): seen once in some thousand runs in CI. The program itself
# always writes its prompt first, so a run with no output at all and that status is wine's,
# and is tried once more, said on standard error. A program that fails so fails again.
if [[ $* == *wine* && $status == 1 && $expected_status != 1 && ! -s $actual.err &&
    (-n $stdout || ! -s $actual.out) ]]; then
    echo "wine ended the start with status 1 and wrote nothing: tried once more" >&2
    run "$@"
    status=$?
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Reads the whole file $2 into the variable named $1, trailing line ends included.
slurp() { IFS= read -r -d '' "$1" <"$2" || true; }

# Compares standard $1 with the file $2; with a third argument, only as much of $2 as was
# written, which must not be nothing.
compare() {
    local stream=$1 expected=$2 prefix=${3:-} got want=""
    slurp got "$actual.$stream"
    if [[ $line_end == CRLF ]]; then
        local rest=${got//$'\r\n'/}
        [[ $rest == *[$'\r\n']* ]] && fail "standard $stream has a line end other than CR LF"
        got=${got//$'\r\n'/$'\n'}
    fi
    [[ $expected == - ]] || slurp want "$expected"
    if [[ -n $prefix ]]; then
        [[ -n $got ]] || fail "nothing reached standard $stream"
        want=${want:0:${#got}}
    fi
    if [[ $got != "$want" ]]; then
        fail "standard $stream differs from ${expected/#-/nothing} (kept in $actual.$stream)"
        diff -u <(printf '%s' "$want") <(printf '%s' "$got") | tail -n +3 >&2
    fi
}

if [[ -z $file_limit ]] && ((status == 128 + $(kill -l XFSZ))); then
    fail "the program wrote more than $output_limit_kib KiB, more than any run can: it did not end"
elif [[ -n $file_limit ]] && ((status == 128 + $(kill -l XCPU))); then
    fail "the program ran for $cpu_limit_seconds s of processor time, more than any run takes: it did not end"
fi
[[ $status == "$expected_status" ]] || fail "exit status $status, expected $expected_status"
if [[ -n $file_limit ]]; then
    compare out "$expected_out" prefix
elif [[ -z $stdout ]]; then
    compare out "$expected_out"
fi
compare err "$expected_err"
exit $((failures > 0))
