#!/usr/bin/env bash
# The title's mute button in a real window under Xvfb, driven with xdotool, over three launches
# that share one preference store: a mouse click on the button's icon 2.5 s after launch mutes
# (stored at once); the next launch starts muted, and Return, Up, Right and Return (the menu, the
# settings button, the mute button, confirm) unmute it; the launch after that starts with sound.
# Each launch ends with SIGTERM, which closes the window like its close button and leaves a
# screenshot of the last frame.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"
export XDG_DATA_HOME="$work/data"

launch() {  # launch NAME XDOTOOL-ARGUMENTS...
    local name="$1"; shift
    drive "$src/tests/window/title_keys.sh" "$rpg" "$src" "$work" --screenshot "$work/$name.png" \
        -- "$@"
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
[ "$(stored AUDIO_MUTED)" = 1 ] ||
    fail "a click on the mute button did not store AUDIO_MUTED 1: $(stored AUDIO_MUTED)"
crossShown first || fail "after the click the button does not show the muted icon"

# F12 first: the screenshot, in the preference folder, shows how the launch started.
launch second key --delay 200 F12 Return Up Right Return
started=$(find "$XDG_DATA_HOME" -name 'screenshot-*.png' | head -1)
[ -n "$started" ] || fail "F12 saved no screenshot"
cp "$started" "$work/secondStart.png"
crossShown secondStart || fail "the next launch did not start muted"
crossShown second && fail "confirm on the mute button did not unmute it"
[ "$(stored AUDIO_MUTED)" = 0 ] ||
    fail "confirm on the mute button did not store AUDIO_MUTED 0: $(stored AUDIO_MUTED)"
grep -q "Paused" "$work/log" && fail "the second launch lost its focus; the keys went elsewhere"

launch third
crossShown third && fail "the third launch shows the muted icon after the player unmuted"
[ "$(stored AUDIO_MUTED)" = 0 ] || fail "AUDIO_MUTED changed without a click: $(stored AUDIO_MUTED)"
echo "ok"
