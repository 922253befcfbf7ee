#pragma once

#include <cstdint>

#include "Scripts/battle/BattleSkill.h"

namespace rpg {

// What a party member's skill does in battle, free of any screen: an attack skill goes to the
// enemy target list; a support skill goes to the party target choice, where these rules apply it.
namespace SupportSkills {

enum class Kind {
    Attack,  // damage, poison, silence, or a lowered strength or defence, on enemies
    Heal,    // heals a standing member, or revives a fallen one when the skill revives
    Cure,    // lifts poison and silence
    Raise,   // raises strength or defence (a positive power)
};
// Curing wins over healing, as the battle decides by the cure mark first.
Kind KindOf(const BattleSkill& skill);

// The party battler a support skill is used on.
struct Target {
    int32_t hp = 0, maxHP = 0;
    bool poisoned = false, silenced = false;
    int32_t strength = 0, strengthModifier = 0;
    int32_t defense = 0, defenseModifier = 0;
};

enum class Result {
    Refused,    // nothing happens and the target choice stays open
    Unchanged,  // the turn is used, nothing is paid (a heal on full HP, a fallen target without
                // revive)
    Changed,    // the turn is used and the skill's SP is paid
};

// One use of the skill on the target. A heal is capped at the maximum, a revive is not.
Result Apply(const BattleSkill& skill, Target& target);

// The results of a skill used on several members: refused only when every one refused, paid
// once when any changed.
Result Combined(Result a, Result b);

}  // namespace SupportSkills

}  // namespace rpg
