#pragma once

#include <vector>

#include "Scripts/battle/Skill.h"
#include "platform/Object.h"

namespace rpg {

class GameManager;
class SlotReader;
class SlotWriter;

// The game state's part of a save slot, which GameManager's SaveData and LoadData hand over to:
// the scene and the player's place, each party member's record, which party members are active,
// both bags and the gold.
namespace GameStateSlot {

// The battle's skill catalogue, where loading finds the skills by name (none without a battle).
const std::vector<Ref<Skill>>& GameSkills();

void Save(const GameManager& game, int slot);
// Changes nothing when the slot names no scene. Stored skill names are looked up in
// `skillCatalogue` by their definitions' skillName, the last match winning.
void Load(GameManager& game, const std::vector<Ref<Skill>>& skillCatalogue, int slot);

// The same parts alone, without "Saved" and the log lines, under the keys `out` and `slot` say:
// what the suspend snapshot keeps of the game state.
void Write(const GameManager& game, SlotWriter& out);
void Read(GameManager& game, const std::vector<Ref<Skill>>& skillCatalogue, const SlotReader& slot);

}  // namespace GameStateSlot

}  // namespace rpg
