#!/usr/bin/env bash
# A new game saved at the crystal in one process and continued from the title in the next: the
# dumped state of the second is the first one's, scene, place, gold, bag and story marks.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() {  # run INPUT STATE LOG
    "$rpg" --headless --content "$src/content" --prefs "$work/prefs.db" --input "$1" \
        --dump-state "$2" > "$3" 2>&1 || fail "the run of $(basename "$1") failed: $(cat "$3")"
    grep -E "^\[(warning|error)\]" "$3" && fail "$(basename "$1") logged warnings or errors"
}
run "$src/tests/checks/save_and_continue.input" "$work/saved.json" "$work/save.log"
run "$src/tests/checks/continue.input" "$work/continued.json" "$work/continue.log"
grep -q "Game loaded from slot 1" "$work/continue.log" || fail "slot 1 was never loaded"

python3 - "$work/saved.json" "$work/continued.json" <<'CHECK' || fail "the continued game is not the saved one"
import json, sys
saved, continued = (json.load(open(path)) for path in sys.argv[1:3])
problems = []
def state(dump):
    kept = dump["kept"]
    game = kept["GameManager(Clone)"]["GameManager"]
    flags = kept["UIScreen(Clone)/StoryFlags"]
    quests = flags["QuestManager"]
    def marked(names, values):
        return sorted(name for name, value in zip(names, values) if value)
    return {
        "scene": dump["scene"],
        "place": [round(v, 3) for v in dump["player"]["position"]],
        "gold": game["currentGold"],
        "bag": list(zip(game["itemsHeld"], game["numberOfItems"])),
        "events": marked(flags["EventManager"]["events"], flags["EventManager"]["completedEvents"]),
        "started": marked(quests["quests"], quests["startedQuests"]),
        "chests": marked(flags["ChestManager"]["chests"], flags["ChestManager"]["openedChests"]),
    }
before, after = state(saved), state(continued)
expected = {"scene": "Brinecliff", "gold": 175,
            "events": ["Elder Asked For Help", "Opening Faded", "Opening Heard", "Opening Seen"],
            "started": ["Relight the Lantern"], "chests": ["village_both"]}
for key, value in expected.items():
    if before[key] != value:
        problems.append("saved %s: %s, expected %s" % (key, before[key], value))
for key in before:
    if before[key] != after[key]:
        problems.append("%s: saved %s, continued %s" % (key, before[key], after[key]))
if ("Ether", 1) not in after["bag"]:
    problems.append("no Ether in %s" % after["bag"])
if continued["kept"]["GameManager(Clone)"]["GameManager"]["cutSceneActive"]:
    problems.append("the new game's cut scene flag survived the load")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
CHECK
echo "ok"
