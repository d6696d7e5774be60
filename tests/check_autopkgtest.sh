#!/usr/bin/env bash
# The source package's autopkgtests (debian/tests), run here on the build tree's programs as
# autopkgtest runs them on the installed package: from the top of the sources, with the
# programs on the PATH. Each must pass; and each must fail on programs broken as a release
# could break them, so that none is a test that cannot fail.
#
#   check_autopkgtest.sh SOURCE_DIR WORTEL WORTEL_GRADE
set -uo pipefail
source=$1 wortel=$2 grade=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t tests < <(sed -n 's/^Tests: *//p' "$source/debian/tests/control" | tr ' ' '\n' | sed '/^$/d')
((${#tests[@]})) || fail "debian/tests/control names no test"

# Runs the test $1 with the programs of the folder $2 on the PATH; its output in $work/$1.log.
run() {
    (cd "$source" && PATH=$2:$PATH AUTOPKGTEST_TMP=$(mktemp -d "$work/tmp.XXXXXX") \
        "debian/tests/$1") >"$work/$1.log" 2>&1
}

mkdir "$work/good"
ln -s "$wortel" "$work/good/wortel"
ln -s "$grade" "$work/good/wortel-grade"
for test in "${tests[@]}"; do
    [[ -x $source/debian/tests/$test ]] || fail "debian/tests/$test is not an executable script"
    run "$test" "$work/good" || { cat "$work/$test.log"; fail "$test fails on the build's programs"; }
    echo "$test: passes on the build's programs"
done

# Test, broken program, what it does instead (a shell script run in its place; REAL is the
# real one).
broken=(
    dialogue wortel '"$REAL" "$@" | sed "s/wortel = 1\.414215/wortel = 1.414216/"; exit "${PIPESTATUS[0]}"'
    "the last digit of the root of 2 off by one"
    dialogue wortel '"$REAL" "$@" 2>/dev/null'
    "no message on standard error"
    dialogue wortel '"$REAL" "$@"; exit 0'
    "status 0 for input that is no number"
    dialogue wortel 'printf "x\n" | "$REAL" "$@"'
    "the number typed never read"
    grade wortel-grade 'for a; do :; done; echo "wortel-grade: $a"; echo "verdict: exact"; exit 0'
    "every program judged exact"
    grade wortel-grade '"$REAL" "$@"; exit 1'
    "status 1 for an exact program"
    grade wortel-grade '"$REAL" "$@" | sed "s/^  float-arithmetic (arithmetic): /  other-mistake (arithmetic): /"; exit "${PIPESTATUS[0]}"'
    "another mistake named"
)
uncaught=0
for ((i = 0; i < ${#broken[@]}; i += 4)); do
    test=${broken[i]} program=${broken[i + 1]} script=${broken[i + 2]} what=${broken[i + 3]}
    [[ " ${tests[*]} " == *" $test "* ]] || fail "debian/tests/control has no test $test"
    dir=$work/broken$i
    mkdir "$dir"
    ln -s "$wortel" "$dir/wortel"
    ln -s "$grade" "$dir/wortel-grade"
    real=$wortel
    [[ $program == wortel-grade ]] && real=$grade
    rm "$dir/$program"
    printf '#!/bin/bash\nREAL=%q\n%s\n' "$real" "$script" >"$dir/$program"
    chmod +x "$dir/$program"
    if run "$test" "$dir"; then
        echo "$test passes with $program broken ($what)" >&2
        uncaught=$((uncaught + 1))
    else
        echo "$test fails with $program broken ($what)"
    fi
done
((uncaught == 0)) || fail "$uncaught broken programs passed their autopkgtest"
