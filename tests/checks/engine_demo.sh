#!/usr/bin/env bash
# The engine demo played headless by its input script: the walking hero's trigger enters and
# exits, and the panel's buttons navigated and confirmed, each logging its line.
set -u
rpg="$1"; src="$2"
out=$("$rpg" --headless --content "$src/content" --scene EngineDemo \
    --input "$src/tests/checks/engine_demo.input" 2>&1) || { echo "FAIL: $out"; exit 1; }
for line in "The hero walks into the square" "The hero leaves the square" "The hero rests" \
    "The hero sings"; do
    grep -q "$line" <<< "$out" || { echo "FAIL: no \"$line\" in: $out"; exit 1; }
done
grep -q "The hero waves" <<< "$out" && { echo "FAIL: Wave was clicked"; exit 1; }
echo ok
