#!/usr/bin/env bash
# The grader's own cost: a class of 100 learners' programs (the test fixture's learners, built
# once and copied) graded on 2 cores, against the same runs made by a plain shell loop with
# timeout(1) and head(1) that only compares bytes. Both see the same four inputs of grade/separating.txt.
#
#   bench/grade_bench.sh BUILD_DIR     (a native build with wortel-grade, such as build/release)
#
# Prints the wall-clock time of each, the best of three, and their ratio. Both run on cores 0
# and 1 alone (taskset), the grader with --jobs 2, the loop two programs at a time.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/..")
grader=$build/grade/wortel-grade
wortel=$build/src/wortel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/class"
learners=("$source"/tests/grade/learners/*.c)
for ((i = 0; i < ${#learners[@]}; ++i)); do
    cc -std=c11 -O2 -o "$work/learner-$i" "${learners[i]}" -lm
done
for ((n = 0; n < 100; ++n)); do
    cp "$work/learner-$((n % ${#learners[@]}))" "$work/class/$(printf 'program-%03d' "$n")"
done
mapfile -t inputs < <(sed -n 's/^\([^#][^ ]*\).*/\1/p' "$source/grade/separating.txt")
for input in "${inputs[@]}"; do
    printf '%s\n\n' "$input" | "$wortel" >"$work/expected-$input" || true
done

export work
export inputs_list="${inputs[*]}"

seconds() { # the best of three wall-clock times of a command, in seconds
    local best="" start end took
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s.%N)
        took=$(echo "$end - $start" | bc)
        if [[ -z $best ]] || (($(echo "$took < $best" | bc))); then best=$took; fi
    done
    echo "$best"
}

# The plain loop: each program on each input, with the grader's time limit and output cap
# (head ends a program that writes without end, as the cap does), its bytes compared; two
# programs at a time, as the grader's two jobs: the class split in halves, one per core.
halves() {
    local programs=("$work"/class/program-*)
    local half=$((${#programs[@]} / 2))
    run_half() {
        local program input
        for program in "$@"; do
            for input in $inputs_list; do
                printf '%s\n\n' "$input" | timeout 10 "$program" 2>/dev/null |
                    head -c 1048577 >"$program.$input.out" || true
                cmp -s "$program.$input.out" "$work/expected-$input" || true
            done
        done
    }
    run_half "${programs[@]:0:half}" &
    run_half "${programs[@]:half}"
    wait
}

runs=$((100 * ${#inputs[@]}))
loop_time=$(seconds taskset -c 0,1 bash -c "$(declare -f halves); halves")
grader_time=$(seconds taskset -c 0,1 "$grader" --class --jobs 2 "$work/class")
no_bwrap_time=$(seconds taskset -c 0,1 "$grader" --class --jobs 2 --no-bwrap "$work/class")
printf 'runs: %d (100 programs, %d inputs), on 2 cores\n' "$runs" "${#inputs[@]}"
printf 'plain loop with timeout:      %6.2f s\n' "$loop_time"
printf 'wortel-grade, unconfined:     %6.2f s  (%.1f times the loop)\n' "$no_bwrap_time" \
    "$(echo "$no_bwrap_time / $loop_time" | bc -l)"
printf 'wortel-grade, in bubblewrap:  %6.2f s  (%.1f times the loop)\n' "$grader_time" \
    "$(echo "$grader_time / $loop_time" | bc -l)"
