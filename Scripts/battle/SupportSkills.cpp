/*
 * Works out what one use of a skill does to a party battler. Apply sorts the skill with KindOf and
 * changes the Target in place, and Combined folds the results of several targets into one. No cost
 * is paid here; the Result tells the caller what to charge.
 */
#include "Scripts/battle/SupportSkills.h"

#include <algorithm>

#include "Scripts/battle/Damage.h"

namespace rpg::SupportSkills {

Kind KindOf(const BattleSkill& skill) {
    if (skill.healStatusEffects) return Kind::Cure;
    if (skill.heal) return Kind::Heal;
    // A modifier skill whose power is zero or negative falls through to Attack.
    if ((skill.strengthModifier || skill.defenseModifier) && skill.skillPower > 0)
        return Kind::Raise;
    return Kind::Attack;
}

Result Apply(const BattleSkill& skill, Target& target) {
    switch (KindOf(skill)) {
        case Kind::Heal:
            if (target.hp > 0 && target.hp < target.maxHP) {
                // At 90 of 100 HP, a power of 30 gives min(120, 100), so 100.
                target.hp = std::min(target.hp + skill.skillPower, target.maxHP);
                return Result::Changed;
            }
            if (target.hp <= 0 && skill.revive) {
                target.hp = skill.skillPower;
                return Result::Changed;
            }
            return Result::Unchanged;
        case Kind::Cure:
            if (target.hp <= 0 || !(target.poisoned || target.silenced)) return Result::Refused;
            target.poisoned = target.silenced = false;
            return Result::Changed;
        case Kind::Raise:
            if (target.hp <= 0) return Result::Refused;
            // Not an either-or: a skill with both marks changes strength and defence in one use.
            if (skill.strengthModifier)
                target.strengthModifier =
                    Damage::Modified(target.strength, target.strengthModifier, skill.skillPower);
            if (skill.defenseModifier)
                target.defenseModifier =
                    Damage::Modified(target.defense, target.defenseModifier, skill.skillPower);
            return Result::Changed;
        case Kind::Attack:
            break;
    }
    return Result::Refused;
}

Result Combined(Result a, Result b) {
    if (a == Result::Changed || b == Result::Changed) return Result::Changed;
    if (a == Result::Unchanged || b == Result::Unchanged) return Result::Unchanged;
    return Result::Refused;
}

}  // namespace rpg::SupportSkills
