#!/usr/bin/env bash
# scripts/play builds the rpg executable and its assets only, not the tests, and then runs it;
# without a display and without an input script the game says how to play headless and exits 1.
set -u
rpg="$1"; src="$2"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# A stand-in cmake that only notes what it was asked, so that nothing is built here.
mkdir "$work/bin"
cat > "$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "\$*" >> "$work/cmake.log"
STUB
chmod +x "$work/bin/cmake"
mkdir "$work/build" && ln -s "$rpg" "$work/build/rpg"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PATH="$work/bin:$PATH" \
    RPG_BUILD_DIR="$work/build" "$src/scripts/play" 2>&1) && fail "a run without a display and without a script passed"
build=$(grep -e "--build" "$work/cmake.log") || fail "nothing was built: $(cat "$work/cmake.log")"
grep -q -e "--target rpg\b" <<< "$build" || fail "scripts/play builds more than the game: $build"
for expected in "there is no display to open a window on, so the game did not start" \
    "rpg --headless --input tests/checks/first_playable.input"; do
    grep -qF "$expected" <<< "$out" || fail "not said: $expected; the output: $out"
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$rpg" --content "$src/content" \
    --input "$src/tests/checks/first_playable.input" 2>&1) ||
    fail "the suggested headless run failed: $out"
echo "ok"
