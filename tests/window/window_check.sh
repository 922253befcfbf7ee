# Sourced first by the window checks, with rpg and src set: fail MESSAGE (which shows the log of
# the last run), the tools they need, and a work folder that goes when the check ends.
fail() { echo "FAIL: $*"; [ -f "${work:-}/log" ] && sed 's/^/  log: /' "$work/log"; exit 1; }
for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/test installs it)"
done

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# In a sanitizer build: leaks of the window's libraries, not ours, are known (see the file).
export LSAN_OPTIONS="suppressions=$src/tests/window/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# drive DRIVE-SCRIPT ARGUMENTS...: runs the drive script under Xvfb, which writes the game's
# standard error to $work/log and ends it with end_game; fails unless the game exited cleanly.
drive() {
    timeout 60 xvfb-run -a -s "-screen 0 1280x720x24" bash "$@" || fail "the window run failed"
    grep -q "^exit 0$" "$work/log" || fail "the game did not exit cleanly"
}
# stored KEY: what the checks' store, $work/prefs.sqlite, holds under KEY, or "none".
stored() {
    python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")' "$work/prefs.sqlite" "$1"
}
