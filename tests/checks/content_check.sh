#!/usr/bin/env bash
# rpg check passes on the sample content and reports a located fault in a broken copy of it:
# a scene that does not load, names of scenes that are not there, audio indexes past the audio
# manager's lists, a required reference left unset, a scene file that is a folder; a content
# folder that is not there is named as such. The headless demo runs and exits 0.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

"$rpg" check "$src/content" || fail "rpg check reports faults in the sample content"
"$rpg" --headless --content "$src/content" --frames 120 >/dev/null || fail "the headless demo failed"

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$src/content" "$work/content"
c="$work/content"
echo '{"objects": [{"name": "X", "components": [{"class": "NoSuchThing"}]}]}' \
    > "$c/scenes/Broken.json"
sed -i 's/"firstScene": "Title"/"firstScene": "Prologue"/' "$c/game.json"
sed -i 's/"scene": "WindyMeadow"/"scene": "Nowhere"/' "$c/scenes/Brinecliff.json"
sed -i 's/"newGameScene": "Brinecliff"/"newGameScene": "Intro"/; s/"music": 0,/"music": 11,/' \
    "$c/scenes/Title.json"
sed -i 's/"musicToPlay": 2/"musicToPlay": 99/' "$c/scenes/WindyMeadow.json"
# The first button sound of the title: one past the twenty sound effects.
sed -i '0,/"operation": "PlayButtonSound",/{n;s/"argument": [0-9]*/"argument": 20/}' \
    "$c/scenes/Title.json"
sed -i 's/"dialog": "ShopKeeper#Dialog",//' "$c/templates/npc/ShopKeeper.json"
mkdir "$c/scenes/Cellar.json"
out=$("$rpg" check "$c") && fail "rpg check accepted a broken copy"
for expected in \
    'scenes/Broken.json: /objects/0/components/0/class: unknown component class "NoSuchThing"' \
    'game.json: /firstScene: there is no scene "Prologue"' \
    'scenes/Brinecliff.json: /objects/2/children/1/components/1/scene: there is no scene "Nowhere"' \
    'scenes/Title.json: /objects/3/components/0/newGameScene: there is no scene "Intro"' \
    'scenes/Title.json: /objects/3/components/0/music: music 11 is past the end of the music list, which has 11 entries' \
    'scenes/WindyMeadow.json: /objects/1/components/1/musicToPlay: music 99 is past the end' \
    '/onClick/0/argument: sound effect 20 is past the end of the sound effect list, which has 20 entries' \
    'templates/npc/ShopKeeper.json: ShopKeeper#DialogStarter.dialog: must be set' \
    'scenes/Cellar.json: /: the scene "Cellar" is a folder, not a file'; do
    grep -qF "$expected" <<< "$out" || fail "not reported: $expected; the report: $out"
done
"$rpg" --headless --content "$c" --scene Broken --frames 5 >/dev/null &&
    fail "the game ran a broken scene"

for run in "check $work/nowhere" "--headless --content $work/nowhere"; do
    out=$("$rpg" $run 2>&1) && fail "rpg $run passed"
    grep -qF "$work/nowhere: the content folder does not exist" <<< "$out" ||
        fail "rpg $run did not say the folder is missing: $out"
done
echo "ok"
