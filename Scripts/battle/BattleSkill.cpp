/*
 * Binds the members of BattleSkill to text keys, through which skill definitions edited in scene
 * data reach the struct.
 */
#include "Scripts/battle/BattleSkill.h"

namespace rpg {

void BattleSkill::Describe(FieldBuilder<BattleSkill>& b) {
    // Key and member are separate: the member can be renamed freely, but changing the quoted
    // string cuts it off from values stored under the old key. A member added to the struct needs
    // its own entry here.
    b.Field("skillName", &BattleSkill::skillName)
        .Field("attackAll", &BattleSkill::attackAll)
        .Field("heal", &BattleSkill::heal)
        .Field("revive", &BattleSkill::revive)
        .Field("healStatusEffects", &BattleSkill::healStatusEffects)
        .Field("strengthModifier", &BattleSkill::strengthModifier)
        .Field("defenseModifier", &BattleSkill::defenseModifier)
        .Field("canPoison", &BattleSkill::canPoison)
        .Field("canSilence", &BattleSkill::canSilence)
        .Field("duration", &BattleSkill::duration)
        .Field("skillPower", &BattleSkill::skillPower)
        .Field("skillCost", &BattleSkill::skillCost)
        .Field("description", &BattleSkill::description)
        .Field("strongAgainst", &BattleSkill::strongAgainst)
        .Field("normalAgainst", &BattleSkill::normalAgainst)
        .Field("weakAgainst", &BattleSkill::weakAgainst)
        .Field("animationTrigger", &BattleSkill::animationTrigger)
        .Field("effect", &BattleSkill::effect);
}

}  // namespace rpg
