#!/usr/bin/env bash
# Scripted sessions recorded with --record and played again from the recording alone end in the
# same state, byte for byte: from the title by keys (seeded, and the seed comes with the
# recording), the village by keys, the engine and widget demos, and the village by touch on the
# on-screen controls. A recording is refused over the script it plays.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# Walks right on the stick, presses the confirm button, then taps the dialog box.
cat > "$work/touch.input" <<'SCRIPT'
wait 5
touch down 176 552 1
touch move 272 552 1
wait 10
touch up 1
wait 10
touch down 1144 568 2
wait 1
touch up 2
wait 30
click 640 600
wait 30
SCRIPT
# A script and the options it is played with.
runs=(
    "$src/tests/checks/first_playable.input --seed 41"
    "$src/tests/checks/village.input --scene Brinecliff"
    "$src/tests/checks/engine_demo.input --scene EngineDemo"
    "$src/tests/checks/widget_demo.input --scene WidgetDemo"
    "$work/touch.input --scene Brinecliff --mobile"
)
n=0
for run in "${runs[@]}"; do
    read -r script options <<< "$run"
    n=$((n + 1))
    replayOptions="${options/--seed 41/}"
    # shellcheck disable=SC2086  # the options are words
    "$rpg" --headless --content "$src/content" $options --input "$script" \
        --record "$work/$n.rec" --dump-state "$work/$n.recorded.json" > "$work/$n.log" 2>&1 ||
        fail "the recorded run of $script failed: $(cat "$work/$n.log")"
    # shellcheck disable=SC2086
    "$rpg" --headless --content "$src/content" $replayOptions --input "$work/$n.rec" \
        --dump-state "$work/$n.replayed.json" > "$work/$n.replay.log" 2>&1 ||
        fail "the replay of $script failed: $(cat "$work/$n.replay.log")"
    cmp -s "$work/$n.recorded.json" "$work/$n.replayed.json" ||
        fail "the replay of $script ends differently: $(diff "$work/$n.recorded.json" \
            "$work/$n.replayed.json" | head -20)"
done
grep -qx "seed 41" "$work/1.rec" || fail "the seed is not in the recording: $(head -3 "$work/1.rec")"

cp "$work/touch.input" "$work/again.input"
"$rpg" --headless --content "$src/content" --input "$work/again.input" \
    --record "$work/again.input" > "$work/log" 2>&1 && fail "a recording over its script ran"
grep -q "is the input script played; it is not recorded over" "$work/log" ||
    fail "no reason given: $(cat "$work/log")"
cmp -s "$work/touch.input" "$work/again.input" || fail "the script was written over"
echo "ok"
