#!/usr/bin/env bash
# The title's mute button in a real window under Xvfb, driven with xdotool, over three launches
# that share one preference store: a mouse click on the button's icon 2.5 s after launch mutes
# (stored at once); the next launch starts muted, and Return, Up, Right and Return (the menu, the
# settings button, the mute button, confirm) unmute it; the launch after that starts with sound. Each launch ends with SIGTERM, which
# closes the window like its close button and leaves a screenshot of the last frame.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"
export XDG_DATA_HOME="$work/data"

# drive.sh SHOT XDOTOOL-ARGUMENTS...: one launch; the arguments, if any, go to xdotool once the
# title has played for 2.5 s.
cat > "$work/drive.sh" <<'DRIVE'
set -u
rpg="$1"; src="$2"; work="$3"; shot="$4"; shift 4
"$rpg" --content "$src/content" --prefs "$work/prefs.sqlite" --screenshot "$shot" 2> "$work/log" &
game=$!
source "$src/tests/window/game_window.sh"
wid=$(game_window "$work/log" "$game") || exit 1
sleep 2.5
# The window is the canvas's size, so window pixels are canvas pixels.
[ $# -gt 0 ] && xdotool "${@//WINDOW/$wid}"
sleep 0.5
kill -TERM "$game"
wait "$game"
echo "exit $?" >> "$work/log"
DRIVE

launch() {  # launch NAME XDOTOOL-ARGUMENTS...
    local name="$1"; shift
    timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" \
        bash "$work/drive.sh" "$rpg" "$src" "$work" "$work/$name.png" "$@" ||
        fail "the $name launch failed"
    grep -q "^exit 0$" "$work/log" || fail "the $name launch did not exit cleanly"
}
stored() {
    python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM prefs WHERE key = ?", ("AUDIO_MUTED",)).fetchone()
print(row[0] if row else "none")' "$work/prefs.sqlite"
}
# The muted icon's red cross: the button spans canvas x 1160 to 1256, y 24 to 120.
crossShown() {
    local red
    red=$(python3 "$src/tests/window/pixels.py" "$work/$1.png" red:1160,24,96,96) ||
        fail "cannot read $1.png"
    [ "$red" -gt 50 ]
}

# The icon's centre, where a click used to land on the icon's picture instead of the button.
launch first mousemove --window WINDOW 1208 72 click 1
[ "$(stored)" = 1 ] || fail "a click on the mute button did not store AUDIO_MUTED 1: $(stored)"
crossShown first || fail "after the click the button does not show the muted icon"

# F12 first: the screenshot, in the preference folder, shows how the launch started.
launch second key --delay 200 F12 Return Up Right Return
started=$(find "$XDG_DATA_HOME" -name 'screenshot-*.png' | head -1)
[ -n "$started" ] || fail "F12 saved no screenshot"
cp "$started" "$work/secondStart.png"
crossShown secondStart || fail "the next launch did not start muted"
crossShown second && fail "confirm on the mute button did not unmute it"
[ "$(stored)" = 0 ] || fail "confirm on the mute button did not store AUDIO_MUTED 0: $(stored)"
grep -q "Paused" "$work/log" && fail "the second launch lost its focus; the keys went elsewhere"

launch third
crossShown third && fail "the third launch shows the muted icon after the player unmuted"
[ "$(stored)" = 0 ] || fail "AUDIO_MUTED changed without a click: $(stored)"
echo "ok"
