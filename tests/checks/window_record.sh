#!/usr/bin/env bash
# A window run recorded with --record under Xvfb, played by keys (xdotool) and the mouse at real,
# uneven frame times, and played again headless from the recording alone: both end in the same
# state, byte for byte.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"
export XDG_DATA_HOME="$work/data"

cat > "$work/drive.sh" <<'DRIVE'
set -u
rpg="$1"; src="$2"; work="$3"
"$rpg" --content "$src/content" --prefs "$work/prefs.sqlite" --scene Brinecliff \
    --record "$work/rec" --dump-state "$work/window.json" 2> "$work/log" &
game=$!
source "$src/tests/window/game_window.sh"
wid=$(game_window "$work/log" "$game") || exit 1
sleep 1
# Into the elder, who starts talking, two lines on, back west, and a click on the dialog box.
xdotool keydown Right; sleep 0.4; xdotool keyup Right
sleep 0.3
xdotool key Return; sleep 0.5; xdotool key Return; sleep 0.3
xdotool keydown Left; sleep 0.6; xdotool keyup Left
sleep 0.3
xdotool mousemove --window "$wid" 640 600 click 1
sleep 0.5
end_game "$game" "$work/log"
DRIVE

drive "$work/drive.sh" "$rpg" "$src" "$work"
grep -q "Paused" "$work/log" && fail "the window lost its focus; the keys went elsewhere"
for line in "axis Horizontal 1" "press RPGConfirmPC" "axis Horizontal -1" "touch tap 640 600" \
    "frametime"; do
    grep -q "^$line" "$work/rec" || fail "the recording has no \"$line\": $(head -20 "$work/rec")"
done
"$rpg" --headless --content "$src/content" --scene Brinecliff --input "$work/rec" \
    --dump-state "$work/replay.json" > "$work/replay.log" 2>&1 ||
    fail "the replay failed: $(cat "$work/replay.log")"
cmp -s "$work/window.json" "$work/replay.json" ||
    fail "the replay ends differently: $(diff "$work/window.json" "$work/replay.json" | head -20)"
echo "ok"
