#!/usr/bin/env bash
# The sample game from its title screen: a new game on Normal, the walk from Brinecliff into the
# Windy Meadow and back; the player ends at the village's arrival point from the meadow.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
"$rpg" --headless --content "$src/content" --input "$src/tests/checks/first_playable.input" \
    --dump-state "$work/state.json" > "$work/log" 2>&1 || fail "the run failed: $(cat "$work/log")"
grep -E "^\[(warning|error)\]" "$work/log" && fail "the run logged warnings or errors"

python3 - "$work/state.json" <<'CHECK' || fail "the state after the walk is wrong"
import json, sys
state = json.load(open(sys.argv[1]))
kept = state["kept"]
game = kept["GameManager(Clone)"]["GameManager"]
player = kept["Player(Clone)"]["PlayerController"]
x, y, _ = state["player"]["position"]
problems = []
if state["scene"] != "Brinecliff":
    problems.append("scene " + state["scene"])
# The arrival point "From Meadow" stands at (-8, -1) in the world.
if abs(x + 8) > 0.5 or abs(y + 1) > 0.5:
    problems.append("player at %.2f, %.2f" % (x, y))
if (game["easy"], game["normal"], game["hard"]) != (False, True, False):
    problems.append("difficulty %s" % [game["easy"], game["normal"], game["hard"]])
if game["fadingBetweenAreas"] or not player["canMove"]:
    problems.append("the player is still held")
if player["areaTransitionName"] != "VillageMeadow":
    problems.append("came through " + player["areaTransitionName"])
if not player["facingRight"]:
    problems.append("not facing into the village")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
CHECK
echo "ok"
