#!/usr/bin/env bash
# --watch in a real window under Xvfb, over a copy of the content: a template saved broken shows
# its located fault in a band over the top of the game (seen with F12's screenshot) and in the
# log, and the village plays on; saved fixed, the village reloads and the band goes.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"
export XDG_DATA_HOME="$work/data"
cp -r "$src/content" "$work/content"
sign="$work/content/templates/npc/Sign.json"

cat > "$work/drive.sh" <<'DRIVE'
set -u
rpg="$1"; src="$2"; work="$3"; sign="$4"
"$rpg" --content "$work/content" --prefs "$work/prefs.sqlite" --scene Brinecliff --watch \
    --screenshot "$work/fixed.png" 2> "$work/log" &
game=$!
source "$src/tests/window/game_window.sh"
wid=$(game_window "$work/log" "$game") || exit 1
sleep 1
sed -i 's/"trigger": true/"trigger": "yes"/' "$sign"
sleep 1.5
xdotool key F12
sleep 0.5
sed -i 's/"trigger": "yes"/"trigger": true/' "$sign"
sleep 1.5
end_game "$game" "$work/log"
DRIVE

drive "$work/drive.sh" "$rpg" "$src" "$work" "$sign"
grep -qF "[error] $sign: /components/0/trigger: expected bool" "$work/log" ||
    fail "the broken file's fault was not logged"
grep -q 'Scene "Brinecliff" was not reloaded' "$work/log" || fail "no word that it kept playing"
grep -q 'Scene "Brinecliff" reloaded' "$work/log" || fail "the fixed file did not reload"
broken=$(find "$XDG_DATA_HOME" -name 'screenshot-*.png' | head -1)
[ -n "$broken" ] || fail "F12 saved no screenshot"
# The band's dark red at its right end, past the text; the village's grass there without it.
band() {
    local r g b
    read -r _ r g b < <(python3 "$src/tests/window/pixels.py" "$1" 1275,78) ||
        fail "cannot read $1"
    [ "$r" -gt $((g + 20)) ] && [ "$g" -lt 40 ] && [ "$b" -lt 40 ]
}
band "$broken" || fail "the broken file shows no band: $(python3 "$src/tests/window/pixels.py" \
    "$broken" 1275,78)"
band "$work/fixed.png" && fail "the band stays after the fix"
echo "ok"
