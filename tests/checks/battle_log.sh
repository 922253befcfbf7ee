#!/usr/bin/env bash
# The battle log for game makers: with --battle-log a meadow encounter writes every action with
# its numbers and the outcome; without it the battle writes none of those lines.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() {
    "$rpg" --headless --content "$src/content" --scene WindyMeadow --seed 4 \
        --input "$src/tests/checks/meadow_battle.input" "$@" > "$work/log" 2>&1
}
run --battle-log || fail "the run with the battle log failed: $(cat "$work/log")"
grep -E "^\[(warning|error)\]" "$work/log" && fail "the run logged warnings or errors"
grep -q "^\[info\] \[Battle\] Battle starts: Mira against " "$work/log" || fail "no start line"
grep -Eq "^\[info\] \[Battle\] Mira used Attack on [A-Za-z ]+: strength 12, defence [0-9]+, \
power 10, spread [0-9.]+, element x[0-9.]+, (not )?critical \(roll [0-9]+ against 5\), [0-9]+ \
damage; HP [0-9]+ -> -?[0-9]+$" "$work/log" || fail "no line with every number of Mira's hit"
grep -Eq "^\[info\] \[Battle\] [A-Za-z ]+ used [A-Za-z]+ on Mira: " "$work/log" ||
    fail "no line of a monster's hit"
grep -q "^\[info\] \[Battle\] Victory$" "$work/log" || fail "no outcome line"

run || fail "the run without the battle log failed"
grep -q "\[Battle\]" "$work/log" && fail "battle log lines without --battle-log"
echo "ok"
