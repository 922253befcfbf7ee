#pragma once

#include <string>

namespace rpg {

// A whole save slot: the game state (GameManager's SaveData and LoadData), then the quest, chest
// and event markers, in that order both ways, and the slot's card. Slot 0 is the auto-save.
namespace SaveSlot {

// The slot holds a save: its player position is stored.
bool InUse(int slot);
// Why the slot cannot be loaded ("" when it can): it holds no save, or its scene name is missing
// or names no scene of the game, which would leave the loading scene waiting for ever.
std::string WhyNotLoadable(int slot);
// Writes the whole slot in one commit of the store. False, with `failure` saying why, when the
// store could not keep it: the slot then holds what it held before, on disk and in memory.
bool Write(int slot, std::string& failure);
// Restores the whole slot; nothing changes when it names no scene.
void Read(int slot);

}  // namespace SaveSlot

}  // namespace rpg
