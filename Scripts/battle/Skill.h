#pragma once

#include "Scripts/battle/BattleSkill.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Holds one skill definition; battlers, party members and the battle's catalogue refer to it,
// so holders of the same Skill share one definition.
class Skill : public Component {
  public:
    BattleSkill skill;

    static void Describe(ClassBuilder<Skill>& c);
};

}  // namespace rpg
