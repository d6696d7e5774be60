#!/usr/bin/env bash
# Drives the program through pipes as a person at a console would, and checks that every
# text arrives while the program waits for the input that follows it.
#
#   [LINE_END=CRLF] interactive.sh [EMULATOR...] PROGRAM
#
# With LINE_END=CRLF (Windows) the program's lines must end in CR LF.
set -u
export LC_ALL=C  # bytes, not characters: the program's output is compared byte for byte
wait_seconds=20
# No run writes more than about 6 KB (89 steps at most): a program that writes 64 KiB without
# the text awaited has a loop that does not end.
output_limit=65536
newline=$'\n'
[[ ${LINE_END:-LF} == CRLF ]] && newline=$'\r\n'

fail() {
    echo "FAIL: $*" >&2
    [[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null
    exit 1
}

# Reads from the program until its output ends with $1; fails when it stops short, or when
# it writes on without end. Only the last kilobytes read are kept, to compare with.
expect() {
    local text=${1//$'\n'/$newline} seen="" ch count=0
    while [[ ${seen: -${#text}} != "$text" ]]; do
        IFS= read -r -N 1 -t "$wait_seconds" -u "$from" ch ||
            fail "waited for '$text' but got only '$seen'"
        seen+=$ch
        ((++count % 4096)) || seen=${seen: -4096}
        ((count < output_limit)) ||
            fail "waited for '$text' but the program wrote $output_limit bytes, more than any run can: it did not end"
    done
}

# Starts the program. Bash forgets a coprocess's pid and pipes once it ends, so keep copies.
start() {
    coproc WORTEL { "$@"; }
    pid=$WORTEL_PID
    exec {from}<&"${WORTEL[0]}" {to}>&"${WORTEL[1]}"
}

# The program must still be running, that is, waiting for input.
still_waiting() {
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended $1"
}

# The program must end by itself, without more input, with the given status.
ends_with() {
    local want=$1 status tenths=$((wait_seconds * 10))
    while kill -0 "$pid" 2>/dev/null; do
        ((tenths-- > 0)) || fail "the program still waits for input"
        sleep 0.1
    done
    wait "$pid"
    status=$?
    exec {from}<&- {to}>&-
    [[ $status == "$want" ]] || fail "exit status $status, expected $want"
}

# A whole session: the prompt comes before any input is sent; after the number the pause
# prompt comes while the program still waits; Enter ends it with status 0.
start "$@"
expect $' geef de wortelsq  \n'
still_waiting "before the number was typed"
printf '2\n' >&"$to"
expect $' wortel = 1.414215  onzekerheid = 0.000031 \ntype enter to continue'
still_waiting "before Enter was pressed"
printf '\n' >&"$to"
ends_with 0

# A blank and a letter after the number feed the two reads at the pause: the program ends
# without waiting for another Enter, though its input stays open.
start "$@"
expect $' geef de wortelsq  \n'
printf '2 x\n' >&"$to"
expect 'type enter to continue'
ends_with 0

# "nan(123)" is one whole number, parentheses included: the line end is the first read at
# the pause, and the program waits for Enter.
start "$@"
expect $' geef de wortelsq  \n'
printf 'nan(123)\n' >&"$to"
expect $' wortel = nan  onzekerheid = nan \ntype enter to continue'
still_waiting "before Enter was pressed, after nan(123)"
printf '\n' >&"$to"
ends_with 0

echo "interactive dialogue: ok"
