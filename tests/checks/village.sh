#!/usr/bin/env bash
# Brinecliff played by its input script: the elder's coins, the cat's fish taken to the
# fisherman for his reward; the player walks freely at the end.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
"$rpg" --headless --content "$src/content" --scene Brinecliff \
    --input "$src/tests/checks/village.input" --dump-state "$work/state.json" > "$work/log" 2>&1 ||
    fail "the run failed: $(cat "$work/log")"
grep -E "^\[(warning|error)\]" "$work/log" && fail "the run logged warnings or errors"

python3 - "$work/state.json" <<'CHECK' || fail "the state after the talks is wrong"
import json, sys
kept = json.load(open(sys.argv[1]))["kept"]
game = kept["GameManager(Clone)"]["GameManager"]
held = {name: count for name, count in zip(game["itemsHeld"], game["numberOfItems"]) if name}
player = kept["Player(Clone)"]["PlayerController"]
# 100 to start, 50 from the elder, 40 from the fisherman.
problems = [text for wrong, text in [
    (game["currentGold"] != 190, "gold %d" % game["currentGold"]),
    ("Fish" in held, "the fish was not handed over"),
    (game["dialogActive"] or not player["canMove"], "the player is still held"),
] if wrong]
print("\n".join(problems))
sys.exit(1 if problems else 0)
CHECK
echo "ok"
