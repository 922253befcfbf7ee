#!/usr/bin/env bash
# The widget demo in a real window under Xvfb, driven with xdotool: the arrow key moves the
# selection, Return clicks it, F12 saves a screenshot whose pixels show the selected button, a
# mouse click taps another button, F11 goes full screen, which the preference store keeps, and
# focus on another window pauses the game. SIGTERM closes the window like its close button.
# The fixture scene's screenshot shows its map, sprite, panel and text. Without a display the
# same command plays headless and says so.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$rpg" --content "$src/content" \
    --scene WidgetDemo --frames 5 --prefs "$work/headless.sqlite" 2>&1) ||
    fail "without a display the demo did not play headless: $out"
grep -q "no display to open a window on; playing headless" <<< "$out" ||
    fail "the headless fallback was not announced: $out"
out=$("$rpg" --headless --screenshot "$work/x.png" 2>&1) && fail "--headless --screenshot ran"
grep -q "screenshot needs a window" <<< "$out" || fail "no reason given: $out"
# F12 writes into SDL's preference folder, which lives under XDG_DATA_HOME.
export XDG_DATA_HOME="$work/data"

cat > "$work/drive.sh" <<'DRIVE'
set -u
rpg="$1"; src="$2"; work="$3"
"$rpg" --content "$src/content" --scene WidgetDemo --prefs "$work/prefs.sqlite" 2> "$work/log" &
game=$!
source "$src/tests/window/game_window.sh"
wid=$(game_window "$work/log" "$game") || exit 1
sleep 0.3
xdotool key --delay 150 Down Return
sleep 0.3
xdotool key F12
for _ in $(seq 100); do grep -q "Screenshot saved" "$work/log" && break; sleep 0.05; done
# Third spans canvas y 402 to 462; the window is the canvas's size.
xdotool mousemove --window "$wid" 640 430 click 1
sleep 0.3
xdotool key F11
sleep 0.3
# Focus elsewhere pauses the game; back on its window, it plays again.
xdotool windowfocus "$(xdotool search --maxdepth 0 --name "" | head -1)"
sleep 0.3
xdotool windowfocus --sync "$wid"
sleep 0.3
kill -TERM "$game"
wait "$game"
echo "exit $?" >> "$work/log"
DRIVE
timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/drive.sh" "$rpg" "$src" "$work" ||
    fail "the window run failed"

grep -q "^exit 0$" "$work/log" || fail "the game did not exit cleanly"
grep -q "Clicked Second" "$work/log" || fail "Down and Return did not click Second"
grep -q "Clicked Third" "$work/log" || fail "the mouse click did not tap Third"
grep -q "Paused and muted in the background" "$work/log" || fail "losing focus did not pause"
grep -q "Playing again" "$work/log" || fail "regaining focus did not resume"
shot=$(sed -n 's/.*Screenshot saved: //p' "$work/log")
[ -f "$shot" ] || fail "F12 saved no screenshot"
case "$shot" in "$XDG_DATA_HOME"/*) ;; *) fail "the screenshot is not in the preference folder: $shot" ;; esac

pixels=$(python3 "$src/tests/window/pixels.py" "$shot" 470,250 484,290 484,360 484,430 \
    bright:560,340,160,40) || fail "cannot read $shot"
read -r _ pr pg pb <<< "$(sed -n 1p <<< "$pixels")"
read -r _ fr fg fb <<< "$(sed -n 2p <<< "$pixels")"
read -r _ sr sg sb <<< "$(sed -n 3p <<< "$pixels")"
read -r _ tr tg tb <<< "$(sed -n 4p <<< "$pixels")"
# The panel: [0.08, 0.07, 0.12] at 0.92 over black.
[ "$pr" -le 22 ] && [ "$pg" -le 20 ] && [ "$pb" -ge 24 ] && [ "$pb" -le 32 ] ||
    fail "the panel's colour is ($pr, $pg, $pb)"
[ "$fr $fg $fb" = "$tr $tg $tb" ] || fail "First ($fr $fg $fb) and Third ($tr $tg $tb) differ"
[ "$sr $sg $sb" != "$tr $tg $tb" ] || fail "the selected Second looks like the others"
bright=$(sed -n 5p <<< "$pixels")
[ "$bright" -gt 100 ] || fail "no text on Second ($bright bright pixels)"
fullScreen=$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM prefs WHERE key = ?", ("WINDOW_FULLSCREEN",)).fetchone())' "$work/prefs.sqlite")
[ "$fullScreen" = "(1,)" ] || fail "F11 was not remembered as WINDOW_FULLSCREEN: $fullScreen"
# The fixture scene through the window's own renderer (OpenGL under Xvfb): a Tiled map baked into
# chunk textures, a sprite, a nine-sliced panel and text.
timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" "$rpg" --content "$src/tests/window/content" \
    --scene WindowFixture --frames 5 --prefs "$work/fixture.sqlite" \
    --screenshot "$work/fixture.png" 2> "$work/log" || fail "the fixture scene did not run"
pixels=$(python3 "$src/tests/window/pixels.py" "$work/fixture.png" 80,50 300,150 300,390 1000,500 \
    640,290 600,650 bright:72,555,570,45) || fail "cannot read the fixture's screenshot"
expect() {  # expect LINE WHAT CONDITION: the condition over r, g and b of that pixel
    read -r point r g b <<< "$(sed -n "$1p" <<< "$pixels")"
    (( $3 )) || fail "$2 expected at $point, the pixel is ($r, $g, $b)"
}
expect 1 "the marker's red" 'r == 200 && g == 50 && b == 50'
expect 2 "grass" 'g > r && g > b'
expect 3 "the path" 'r > g && g > b'
expect 4 "the pond" 'b > r && b > g'
expect 5 "the hero" '!(g > r && g > b)'
expect 6 "the panel" 'b > r && b > g'
bright=$(sed -n 7p <<< "$pixels")
[ "$bright" -gt 300 ] || fail "no line of text on the panel ($bright bright pixels)"
echo "ok"
