#!/usr/bin/env bash
# The widget demo plays headless with a scripted pad and a tap; every click hook logs a line.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$rpg" --headless --content "$src/content" --scene WidgetDemo \
    --input "$src/tests/checks/widget_demo.input") || fail "the scripted demo failed: $out"
clicks=$(echo "$out" | grep -o 'Clicked [A-Za-z]*' | tr '\n' ' ')
[ "$clicks" = "Clicked Second Clicked Third Clicked First Clicked First Clicked Third " ] ||
    fail "the clicks were: $clicks"
echo "ok"
