#!/usr/bin/env python3
"""A tour of the game's screens in the real window: tour.py RPG SOURCE OUT [--only STOP...]
[--modes desktop,touch] [--jobs N].

Every stop is an input script in tests/tour/ (NN_name.input) whose `screenshot` commands name the
pictures; the window run writes them into OUT/desktop/ and, played with --mobile, OUT/touch/.
A stop's `#! slot ...` lines set up save slot 1 of a store of its own before it plays: the title's
Continue then loads it, so that each stop starts where its screens are instead of walking there.
  #! slot SCENE X Y            the scene and the player's place
  #! party NAME,NAME...        the active party, in order
  #! reserve NAME,NAME...      members who have joined but wait in reserve
  #! level N                   every member's level (their HP and SP full)
  #! exp N                     every member's experience points
  #! strength N                every member's strength (a short battle for the pictures)
  #! gold N
  #! items NAME:N,NAME:N...    the bag of items; `#! equipment` likewise the bag of equipment
  #! events NAME;NAME...       story events marked done (also `#! quests`, `#! started`,
                               `#! chests`)
  #! continue no               the stop starts on the title itself and plays its own way in
  #! scene NAME                 the stop starts in that scene, with no slot (the game over)
A line "---" splits a stop into parts, each played on its own from the stop's slot; a part's own
"#!" lines change that slot for it.
A line starting "desktop: " or "touch: " plays in that mode only: keys there, taps here. Words
for both modes:
  walk AXIS VALUE N            the keys' axis, or the on-screen stick's (which eases in and out,
                               so that a short hold lasts a little longer to move at all)
  confirm / cancel / menu / journal
                               the key, or a finger on the on-screen button
The store holding the slot is made once, by a headless new game saved at the village crystal.
With TOUR_KEEP set (or when a stop fails) the runs' stores, scripts and logs stay for a look.
"""
import argparse
import concurrent.futures
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

# Title prompt, Continue, slot 1, the loading scene: the stop's scene is up and faded in.
CONTINUE = """wait 30
desktop: tap RPGConfirmPC
touch: click 640 600
wait 10
desktop: tap RPGConfirmPC
touch: click 640 518
wait 10
desktop: tap RPGConfirmPC
touch: click 603 226
wait 150
"""
SETUP_KEYS = {"slot", "party", "reserve", "level", "exp", "strength", "gold", "items",
              "equipment", "events", "quests", "started", "chests", "continue", "scene", "seed"}
MEMBERS = ["Mira", "Tobin", "Sela", "Garrick"]
BAG_SIZE = 10


# The on-screen buttons' centres (UIScreen's TouchControls).
FINGER = {"confirm": (1144, 568), "cancel": (1192, 632), "menu": (1188, 92),
          "journal": (1044, 92)}
KEY = {"confirm": "RPGConfirmPC", "cancel": "RPGCancelPC", "menu": "RPGMenuPC",
       "journal": "RPGQuestJournal"}


def for_mode(script, mode):
    lines = []
    for line in script.splitlines():
        for prefix in ("desktop: ", "touch: "):
            if line.startswith(prefix):
                line = line[len(prefix):] if prefix == mode + ": " else ""
        words = line.split("#")[0].split()
        if words and words[0] == "walk":
            axis, value, frames = words[1:4]
            line = ("hold %s %s %s" % (axis, value, frames) if mode == "desktop" else
                    "virtual hold %s %s %d" % (axis, value, max(int(frames), 18)))
        elif words and words[0] in KEY:
            line = ("tap " + KEY[words[0]] if mode == "desktop" else
                    "click %d %d" % FINGER[words[0]])
        lines.append(line)
    return "\n".join(lines) + "\n"


def read_setup(text, setup):
    setup = dict(setup)
    for line in text.splitlines():
        if line.startswith("#! "):
            key, _, value = line[3:].strip().partition(" ")
            setup[key] = value
    return setup


def make_base_store(rpg, src, work):
    store = os.path.join(work, "base.sqlite")
    run = subprocess.run([rpg, "--headless", "--content", os.path.join(src, "content"),
                          "--prefs", store, "--input",
                          os.path.join(src, "tests/checks/save_and_continue.input")],
                         capture_output=True, text=True)
    if run.returncode != 0 or "Game saved to slot 1" not in run.stdout + run.stderr:
        sys.exit("tour: the headless save for the tour's slots failed:\n" + run.stdout + run.stderr)
    return store


def set_slot(db, setup):
    def put(key, value):
        db.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", (key, value))

    scene, x, y = setup["slot"].split()
    put("Current_Scene_Slot1", scene)
    put("SlotCard_Area_Slot1", scene)
    put("Player_Position_x_Slot1", float(x))
    put("Player_Position_y_Slot1", float(y))
    party = setup.get("party", "Mira").split(",")
    reserve = setup.get("reserve", "").split(",")
    # The active party's member objects are active; one in reserve has joined (in party) while
    # its object rests.
    for member in MEMBERS:
        active = 1 if member in party else 0
        put("PartyMember_%s_Slot1_active" % member, active)
        put("Player_%s_Slot1_active" % member, active)
        put("Player_%s_Slot1_InParty" % member, 1 if member in party + reserve else 0)
    level = int(setup.get("level", "0"))
    if level > 1:
        for member in MEMBERS:
            grow(db, member, level, put)
    for member in MEMBERS:
        for stat, key in (("exp", "CurrentExp"), ("strength", "Strength")):
            if stat in setup:
                put("Player_%s_Slot1_%s" % (member, key), int(setup[stat]))
    put("SlotCard_Members_Slot1", len(party))
    for place, member in enumerate(party):
        put("SlotCard_Member_%d_Slot1" % place, member)
        put("SlotCard_Level_%d_Slot1" % place, max(level, 1))
    if "gold" in setup:
        put("Gold_Slot1", int(setup["gold"]))
    for bag, prefix in (("items", "ItemInInventory"), ("equipment", "EquipItemInInventory")):
        if bag not in setup:
            continue
        entries = [e.rsplit(":", 1) for e in setup[bag].split(",")]
        amount = prefix.replace("ItemIn", "ItemAmountIn")
        for i in range(BAG_SIZE):
            name, count = entries[i] if i < len(entries) else ("", 0)
            put("%s_Slot1_%d" % (prefix, i), name)
            put("%s_Slot1_%d" % (amount, i), int(count))
    for kind, marker in (("events", "EventMarker_"), ("quests", "QuestMarker_"),
                         ("started", "QuestStarted_"), ("chests", "ChestMarker_")):
        for name in filter(None, setup.get(kind, "").split(";")):
            put("SaveSlot_1_" + marker + name, 1)


def grow(db, member, level, put):
    # Stats grow as a level-up grows them, roughly: enough for a picture of a later party.
    def get(stat):
        return db.execute("SELECT value FROM prefs WHERE key = ?",
                          ("Player_%s_Slot1_%s" % (member, stat),)).fetchone()[0]
    have = get("Level")
    steps = max(level - have, 0)
    put("Player_%s_Slot1_Level" % member, max(level, have))
    for stat, per in (("MaxHP", 12), ("MaxMP", 4), ("Strength", 2), ("Defence", 2),
                      ("Agility", 1)):
        put("Player_%s_Slot1_%s" % (member, stat), get(stat) + per * steps)
    put("Player_%s_Slot1_CurrentHP" % member, get("MaxHP"))
    put("Player_%s_Slot1_CurrentMP" % member, get("MaxMP"))


def parts(stop):
    with open(stop, encoding="utf-8") as f:
        text = f.read()
    name = os.path.basename(stop)[:-len(".input")]
    for number, line in enumerate(text.splitlines(), 1):
        key = line[3:].split(" ", 1)[0] if line.startswith("#! ") else None
        if key is not None and key not in SETUP_KEYS:
            sys.exit("tour: %s:%d: unknown setup \"%s\" (%s)" %
                     (stop, number, key, ", ".join(sorted(SETUP_KEYS))))
    pieces = text.split("\n---\n")
    first = read_setup(pieces[0], {})
    if len(pieces) == 1:
        return [(name, first, pieces[0])]
    return [("%s.%d" % (name, i + 1), read_setup(piece, first), piece)
            for i, piece in enumerate(pieces)]


def play(rpg, src, base, part, mode, out, work):
    name, setup, body = part
    folder = os.path.join(out, mode)
    store = os.path.join(work, "%s-%s.sqlite" % (name, mode))
    shutil.copyfile(base, store)
    script = body
    if "slot" in setup:
        with sqlite3.connect(store) as db:
            set_slot(db, setup)
    if setup.get("continue", "yes") != "no" and "scene" not in setup:
        script = CONTINUE + body
    input_file = os.path.join(work, "%s-%s.input" % (name, mode))
    with open(input_file, "w", encoding="utf-8") as f:
        f.write(for_mode(script, mode))
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", rpg,
               "--content", os.path.join(src, "content"), "--prefs", store,
               "--input", input_file, "--seed", setup.get("seed", "7")]
    if "scene" in setup:
        command += ["--scene", setup["scene"]]
    if mode == "touch":
        command.append("--mobile")
    env = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    run = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True,
                         timeout=300)
    log = run.stdout + run.stderr
    with open(os.path.join(work, "%s-%s.log" % (name, mode)), "w") as f:
        f.write(log)
    problems = [l for l in log.splitlines() if l.startswith(("[error]", "[warning]"))]
    if run.returncode != 0:
        problems.append("exit %d" % run.returncode)
    return name, mode, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("rpg")
    parser.add_argument("src")
    parser.add_argument("out")
    parser.add_argument("--only", nargs="*", default=[])
    parser.add_argument("--modes", default="desktop,touch")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    rpg, src, out = (os.path.abspath(p) for p in (args.rpg, args.src, args.out))
    here = os.path.join(src, "tests/tour")
    stops = sorted(os.path.join(here, f) for f in os.listdir(here) if f.endswith(".input"))
    if args.only:
        stops = [s for s in stops if any(o in os.path.basename(s) for o in args.only)]
    modes = args.modes.split(",")
    for mode in modes:
        os.makedirs(os.path.join(out, mode), exist_ok=True)
    work = tempfile.mkdtemp(prefix="tour-")
    failed = False
    try:
        base = make_base_store(rpg, src, work)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = [pool.submit(play, rpg, src, base, p, m, out, work) for s in stops
                    for p in parts(s) for m in modes]
            for done in runs:
                name, mode, problems = done.result()
                print("%-28s %-8s %s" % (name, mode, "; ".join(problems) or "ok"))
                if problems:
                    failed = True
                    print("  log: " + os.path.join(work, "%s-%s.log" % (name, mode)))
    finally:
        if not failed and "TOUR_KEEP" not in os.environ:
            shutil.rmtree(work)
        else:
            print("the runs' stores, scripts and logs: " + work)
    shots = sum(len(os.listdir(os.path.join(out, m))) for m in modes)
    print("%d screenshots in %s" % (shots, out))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
