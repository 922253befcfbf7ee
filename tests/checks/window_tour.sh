#!/usr/bin/env bash
# The window tour still plays: its first stop (the title's screens) in both modes writes its
# pictures, each a 1280x720 PNG.
set -u
rpg="$1"; src="$2"
source "$src/tests/window/window_check.sh"
out=$(timeout 120 python3 "$src/tests/tour/tour.py" "$rpg" "$src" "$work/shots" --only 01_title \
    2>&1) || fail "the tour's first stop failed: $out"
for mode in desktop touch; do
    for shot in 01_title 01_title_menu 01_difficulty 01_load_panel 01_title_settings; do
        file="$work/shots/$mode/$shot.png"
        [ -f "$file" ] || fail "no $mode/$shot.png: $out"
        size=$(python3 -c 'import struct, sys
print("%dx%d" % struct.unpack(">II", open(sys.argv[1], "rb").read()[16:24]))' "$file")
        [ "$size" = "1280x720" ] || fail "$mode/$shot.png is $size"
    done
done
echo "ok"
