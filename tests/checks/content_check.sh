#!/usr/bin/env bash
# rpg check passes on the sample content and reports a located fault in a broken copy of it;
# the headless demo runs and exits 0.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

"$rpg" check "$src/content" || fail "rpg check reports faults in the sample content"
"$rpg" --headless --content "$src/content" --frames 120 >/dev/null || fail "the headless demo failed"

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$src/content" "$work/content"
echo '{"objects": [{"name": "X", "components": [{"class": "NoSuchThing"}]}]}' \
    > "$work/content/scenes/Broken.json"
out=$("$rpg" check "$work/content") && fail "rpg check accepted a broken scene"
echo "$out" | grep -q 'scenes/Broken.json: /objects/0/components/0/class: unknown component class "NoSuchThing"' ||
    fail "the fault is not located: $out"
"$rpg" --headless --content "$work/content" --scene Broken --frames 5 >/dev/null &&
    fail "the game ran a broken scene"
echo "ok"
