#pragma once

#include <cstdint>
#include <string>

#include "Scripts/battle/BattleCharacter.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// One entry of the enemy target list: pressing it starts the party member's attack, the skill
// `moveName` on the enemy it names.
class BattleTargetButton : public Component {
  public:
    std::string moveName;             // the skill to use
    int32_t activeBattlerTarget = 0;  // the enemy's index among the battle's battlers
    Ref<Text> targetName;             // the label: the enemy's name and its slot's number

    // Points the entry at an enemy; a WorldAnchor on the entry keeps it over that enemy.
    void Aim(const std::string& move, int32_t battler, const BattleCharacter& enemy, int number);
    void Press();

    static void Describe(ClassBuilder<BattleTargetButton>& c);
};

}  // namespace rpg
