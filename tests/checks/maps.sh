#!/usr/bin/env bash
# Every map of the sample game loads without a fault (rpg map), with the generated tilesets
# beside it as the game sees them; has ground in every cell, the layers the scenes rely on and
# the markers the story needs; its exits pair up with arrivals across the maps; and mappreview
# draws it.
set -u
rpg="$1"; src="$2"; build="$3"; tools="$4"
fail() { echo "FAIL: $*"; exit 1; }

# The maps refer to ../art/<sheet>.tsx, which the build generates into assets/art.
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/maps"
ln -s "$build/assets/art" "$work/art"
cp "$src"/content/maps/*.tmx "$work/maps/" || fail "no maps in $src/content/maps"

declare -A needs=(
    [Brinecliff]="Player Start|To Meadow|From Meadow|To Lighthouse|Elder|Sign|Child|Fisherman|Cat|Fortune Teller|Tobin|Shop Keeper|Inn Keeper|Save Crystal|Chest Potion|Chest Gold|Chest Both"
    [WindyMeadow]="To Village|From Village|Auto Save|Tall Grass 1|Tall Grass 2|Tall Grass 3|Flower Field|Bridge Bandit|Sela|To Grotto|From Grotto"
    [LanternGrotto]="To Meadow|From Meadow|Crate 1|Crate 2|Crate 3|Switch 1|Switch 2|Switch 3|Gate|Rope Bridge Over|Rope Bridge Under|Locked Door|Old Key Chest|Ember Wraith"
    [Lighthouse]="From Village|Lantern|Elder"
)
for name in "${!needs[@]}"; do
    [ -f "$work/maps/$name.tmx" ] || fail "content/maps/$name.tmx is missing"
done

for map in "$work"/maps/*.tmx; do
    name=$(basename "$map" .tmx)
    summary=$("$rpg" map "$map") || fail "content/maps/$name.tmx: $summary"

    # The layers in drawing order; the ground layer covers the whole map.
    layers=$(echo "$summary" | grep -A1 '"name":' | grep -o '"name": "[^"]*"' | cut -d'"' -f4 |
        tr '\n' ' ')
    case "$layers" in
        "Ground Details Objects Overhead Markers "*) ;;
        "Ground Details Objects Bridge Overhead Markers "*) ;;
        *) fail "$name: expected the layers Ground, Details, Objects, (Bridge,) Overhead, Markers, got: $layers" ;;
    esac
    size=$(( $(echo "$summary" | grep -m1 '"width":' | tr -dc 0-9) *
             $(echo "$summary" | grep -m1 '"height":' | tr -dc 0-9) ))
    ground=$(echo "$summary" | grep -A4 '"name": "Ground"' | grep '"cells":' | tr -dc 0-9)
    [ "$ground" = "$size" ] || fail "$name: the Ground layer has tiles in $ground of $size cells"
    overhead='<layer [^>]*name="Overhead"[^>]*>\s*<properties>(\s*<property [^>]*/>)*?\s*'
    grep -Pzo "$overhead"'<property name="sortingLayer" value="Foreground"/>' "$map" >/dev/null ||
        fail "$name: the Overhead layer does not draw in the Foreground"

    # The markers the story needs, by name.
    IFS='|' read -ra wanted <<< "${needs[$name]:-}"
    for marker in "${wanted[@]}"; do
        grep -q "<object [^>]*name=\"$marker\"" "$map" || fail "$name: no marker \"$marker\""
    done

    "$tools/mappreview/mappreview" "$map" "$work/$name.png" --content "$work" \
        --assets "$build/assets" || fail "mappreview could not draw $name"
done

# Every teleport name joins an exit in one map to an arrival in another.
teleports=$(grep -ho 'name="teleportName" value="[^"]*"' "$work"/maps/*.tmx | cut -d'"' -f4 | sort -u)
for teleport in $teleports; do
    maps=$(grep -l "name=\"teleportName\" value=\"$teleport\"" "$work"/maps/*.tmx | wc -l)
    [ "$maps" -ge 2 ] || fail "the teleport \"$teleport\" leads to no other map"
done
echo "ok"
