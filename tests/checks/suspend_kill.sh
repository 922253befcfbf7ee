#!/usr/bin/env bash
# A new game played into the village goes to the background and is killed there at once, as a
# phone ends a backgrounded app; the next launch resumes from the title, and its state dump is
# the one written at the background event. Neither process writes a slot or "Saved", and resuming
# uses the snapshot up.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
keys() {  # the store's keys, one a line
    python3 -c 'import sqlite3, sys
for (key,) in sqlite3.connect(sys.argv[1]).execute("SELECT key FROM prefs ORDER BY key"):
    print(key)' "$work/prefs.db"
}

"$rpg" --headless --content "$src/content" --prefs "$work/prefs.db" \
    --input "$src/tests/checks/suspend_play.input" --dump-state "$work/before.json" \
    > "$work/play.log" 2>&1 &
child=$!
for _ in $(seq 1200); do
    grep -q "In the background: the state dump is written" "$work/play.log" && break
    kill -0 "$child" 2> /dev/null || break
    sleep 0.1
done
kill -KILL "$child" 2> /dev/null
{ wait "$child"; } 2> /dev/null; status=$?
[ "$status" -eq 137 ] || fail "the player was not killed in the background (status $status): $(cat "$work/play.log")"
grep -q "Suspend snapshot written: Brinecliff" "$work/play.log" || fail "no snapshot: $(cat "$work/play.log")"
grep -E "^\[(warning|error)\]" "$work/play.log" && fail "the play logged warnings or errors"
stored=$(keys)
grep -qx "Suspend_Contents" <<< "$stored" || fail "the killed process left no snapshot: $stored"
[ -z "$(grep -v '^Suspend_' <<< "$stored" | grep -vx AUDIO_MUTED)" ] ||
    fail "the snapshot wrote other keys: $(grep -v '^Suspend_' <<< "$stored")"

"$rpg" --headless --content "$src/content" --prefs "$work/prefs.db" \
    --input "$src/tests/checks/suspend_resume.input" --dump-state "$work/after.json" \
    > "$work/resume.log" 2>&1 || fail "the resuming run failed: $(cat "$work/resume.log")"
grep -E "^\[(warning|error)\]" "$work/resume.log" && fail "resuming logged warnings or errors"
[ "$(keys)" = "AUDIO_MUTED" ] || fail "the snapshot outlived its resuming: $(keys)"

python3 - "$work/before.json" "$work/after.json" <<'CHECK' || fail "the resumed game is not the one that was suspended"
import json, sys
before, after = (json.load(open(path)) for path in sys.argv[1:3])
# Not part of the game: the frame count and the play time, which run on (the play time is
# checked below), and what the closed screens last showed (the elder's lines, the menu's rows
# filled when the bag last changed, the shop's last item), which they fill again when they open.
ignored = ("/frame", "/kept/GameManager(Clone)/PlayClock",
           "/kept/UIScreen(Clone)/DialogBox", "/kept/UIScreen(Clone)/GameMenu/GotItemMessage",
           "/kept/UIScreen(Clone)/Shop", "/kept/UIScreen(Clone)/Inn",
           "/kept/UIScreen(Clone)/GameMenu/Menu/Items/List/",
           "/kept/UIScreen(Clone)/GameMenu/Menu/Equipment/List/")
problems = []
def compare(a, b, path):
    if any(path.startswith(prefix) for prefix in ignored):
        return
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            compare(a.get(key), b.get(key), path + "/" + key)
    elif a != b:
        problems.append("%s: suspended %s, resumed %s" % (path, json.dumps(a)[:120], json.dumps(b)[:120]))
compare(before, after, "")
game = before["kept"]["GameManager(Clone)"]["GameManager"]
flags = before["kept"]["UIScreen(Clone)/StoryFlags"]
facing = before["kept"]["Player(Clone)"]["PlayerController"]
if before["scene"] != "Brinecliff" or game["currentGold"] != 175 or "Ether" not in game["itemsHeld"]:
    problems.append("the suspended game is not the played one: %s, %d gold, %s" %
                    (before["scene"], game["currentGold"], game["itemsHeld"]))
if not any(flags["EventManager"]["completedEvents"]) or not facing["facingLeft"]:
    problems.append("the suspended game lacks the elder's event or faces otherwise")
played = [dump["kept"]["GameManager(Clone)"]["PlayClock"]["playSeconds"] for dump in (before, after)]
if not 0 < played[0] <= played[1] <= played[0] + 5:
    problems.append("the play time went from %d to %d seconds" % tuple(played))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
CHECK
echo "ok"
