#!/usr/bin/env bash
# Rebinding in a real window under Xvfb, driven with xdotool, over launches that share one
# preference store: the first opens the title's settings with the keys, gives confirm the key C,
# closes them with Escape and starts a new game with C alone; at the next launch Return confirms
# nothing any more, and at the one after C starts a new game from the title's prompt. Each launch
# ends with SIGTERM, which closes the window like its close button, and dumps the state.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"
export XDG_DATA_HOME="$work/data"

# drive.sh DUMP XDOTOOL-ARGUMENTS...: one launch; the arguments go to xdotool once the title has
# played for 2.5 s.
cat > "$work/drive.sh" <<'DRIVE'
set -u
rpg="$1"; src="$2"; work="$3"; dump="$4"; shift 4
"$rpg" --content "$src/content" --prefs "$work/prefs.sqlite" --dump-state "$dump" \
    2> "$work/log" &
game=$!
source "$src/tests/window/game_window.sh"
wid=$(game_window "$work/log" "$game") || exit 1
sleep 2.5
xdotool "$@"
sleep 1
end_game "$game" "$work/log"
DRIVE

launch() {  # launch NAME XDOTOOL-ARGUMENTS...
    local name="$1"; shift
    drive "$work/drive.sh" "$rpg" "$src" "$work" "$work/$name.json" "$@"
}
scene() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["scene"])' "$work/$1.json"
}
stored() {
    python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")' "$work/prefs.sqlite" "$1"
}

# The prompt, the settings button, the window, its controls page, back on the sound tab and down
# to the confirm row, waiting, C;
# the window closed, C clicks New Game and then Normal.
launch first key --delay 300 Return Up Return Right Return Left Down Return c Escape c c
[ "$(stored INPUT_KEY_RPGConfirmPC)" = C ] ||
    fail "the settings did not give confirm the key C: $(stored INPUT_KEY_RPGConfirmPC)"
[ "$(scene first)" != Title ] || fail "C did not start a new game at once after the rebinding"

launch second key --delay 300 Return Return Return
[ "$(scene second)" = Title ] || fail "Return still confirmed after the restart: $(scene second)"

launch third key --delay 300 c c c
[ "$(scene third)" != Title ] || fail "C did not start a new game after the restart"
echo "ok"
