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

launch() {  # launch NAME XDOTOOL-ARGUMENTS...
    local name="$1"; shift
    drive "$src/tests/window/title_keys.sh" "$rpg" "$src" "$work" --dump-state "$work/$name.json" \
        -- "$@"
}
scene() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["scene"])' "$work/$1.json"
}

# The prompt, the settings button, the window, its controls page, back on the sound tab and down
# to the confirm row, waiting, C; the window closed, C clicks New Game and then Normal. The
# pauses leave a slow machine its frames: the capture begins with the frame after its click, and
# the new game's scene loads at the end of one.
launch first key --delay 400 Return Up Return Right Return Left Down Return sleep 1 \
    key --delay 400 c Escape c c sleep 2
[ "$(stored INPUT_KEY_RPGConfirmPC)" = C ] ||
    fail "the settings did not give confirm the key C: $(stored INPUT_KEY_RPGConfirmPC)"
[ "$(scene first)" != Title ] || fail "C did not start a new game at once after the rebinding"

launch second key --delay 400 Return Return Return sleep 1
[ "$(scene second)" = Title ] || fail "Return still confirmed after the restart: $(scene second)"

launch third key --delay 400 c c c sleep 2
[ "$(scene third)" != Title ] || fail "C did not start a new game after the restart"
echo "ok"
