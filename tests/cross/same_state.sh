#!/usr/bin/env bash
# The scripted runs of the checks played by the native game and by the cross-built one: each pair
# of state dumps must be the same, byte for byte.
# Usage: same_state.sh NATIVE_RPG CROSS_RPG SOURCE
set -u
native="$1"; cross="$2"; src="$3"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# An input script of tests/checks and the options its check plays it with.
runs=(
    "first_playable"
    "village --scene Brinecliff"
    "engine_demo --scene EngineDemo"
)
for run in "${runs[@]}"; do
    read -r name options <<< "$run"
    for side in native cross; do
        # shellcheck disable=SC2086  # the options are words
        "${!side}" --headless --content "$src/content" $options \
            --input "$src/tests/checks/$name.input" --dump-state "$work/$name.$side.json" \
            > "$work/$name.$side.log" 2>&1 ||
            fail "the $side run of $name failed: $(cat "$work/$name.$side.log")"
    done
    cmp -s "$work/$name.native.json" "$work/$name.cross.json" ||
        fail "$name ends differently: $(diff "$work/$name.native.json" "$work/$name.cross.json" |
            head -20)"
done
echo "ok"
