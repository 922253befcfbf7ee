# One launch of the game from its title, for xvfb-run: title_keys.sh RPG SRC WORK OPTION... --
# XDOTOOL-ARGUMENT... The game keeps its store in WORK/prefs.sqlite and its log in WORK/log and
# takes the options; once the title has played for 2.5 s the xdotool arguments, if any, go to
# xdotool (WINDOW standing for the window's id), and a second later the game is closed as its
# window's close button closes it.
set -u
rpg="$1"; src="$2"; work="$3"; shift 3
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
"$rpg" --content "$src/content" --prefs "$work/prefs.sqlite" "${options[@]}" 2> "$work/log" &
game=$!
source "$src/tests/window/game_window.sh"
wid=$(game_window "$work/log" "$game") || exit 1
sleep 2.5
# The window is the canvas's size, so window pixels are canvas pixels.
[ $# -gt 0 ] && xdotool "${@//WINDOW/$wid}"
sleep 1
end_game "$game" "$work/log"
