#pragma once

#include <string>

#include "platform/Math.h"

namespace rpg {

// The suspend snapshot: the running game, kept when the app goes to the background so that the
// next launch can go on exactly from there. A slot of its own under its own keys
// (SaveKeys::suspendPrefix): the game state's and the markers' parts of a save slot, and what a
// slot leaves out: which way the player faces, the exit they last took, the slot a game over
// loads, the difficulty and the cheats, and the play time of the slot's card. The player's slots
// and "Saved" are never touched.
namespace Snapshot {

// Writes the snapshot in one commit, in place of any earlier one. False, with `failure` saying
// why, when the store could not keep it: the store then reads as before.
bool Write(std::string& failure);

// Why the stored snapshot cannot be resumed, "" when it can: there is none, its list of contents
// is missing or damaged, a key it lists is missing or holds another type, or its scene is not
// one of the game's.
std::string WhyNotResumable();
// True when a snapshot can be resumed; one that cannot is set aside with a warning saying why.
bool KeepIfResumable();
// The scene it was taken in.
std::string Scene();

// What the scene's start-up changes (start markers face the player, arrival points take them),
// put back once it has run.
struct Afterwards {
    std::string exitName;
    Vec2 facing;
    void PutBack() const;
};
// Restores the game state, the markers and the player's position, before the objects of the
// snapshot's scene start; no arrival point takes the player until Afterwards puts the exit name
// back.
Afterwards Read();

// Deletes every key of it; returns how many there were.
int Discard();

}  // namespace Snapshot

}  // namespace rpg
