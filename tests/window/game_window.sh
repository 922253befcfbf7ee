# Sourced by the window checks' drive scripts: game_window LOG PID waits until the game whose
# standard error goes to LOG shows its window, focuses it and prints its id; it ends the game
# and fails when no window appears.
game_window() {
    local log="$1" game="$2" wid=""
    # The renderer may make the window anew, so look for it once the renderer is there.
    for _ in $(seq 200); do grep -q "Renderer:" "$log" && break; sleep 0.05; done
    for _ in $(seq 100); do
        wid=$(xdotool search --name "^The Dark Lantern$" 2>/dev/null | head -1)
        [ -n "$wid" ] && break
        sleep 0.05
    done
    [ -n "$wid" ] || { echo "no window appeared" >&2; kill "$game"; return 1; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    echo "$wid"
}

# end_game PID LOG: closes the game as its window's close button does (SIGTERM), waits for it
# and notes its exit code at the end of LOG.
end_game() {
    kill -TERM "$1"
    wait "$1"
    echo "exit $?" >> "$2"
}
