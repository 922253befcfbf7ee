#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/battle/BattleSkill.h"
#include "Scripts/battle/Type.h"

namespace rpg {

// The battle's arithmetic, free of any screen: every input is an argument, so a table of cases
// shows each rule. Arithmetic is single precision, in the order the rules state.
namespace Damage {

constexpr float strong = 1.2f;
constexpr float neutral = 1.0f;
constexpr float weak = 0.8f;

// A skill's multiplier against a battler's element, and the log lines that say why.
struct Multiplier {
    float multiplier = neutral;
    std::vector<std::string> log;
};
// Strong list first, then weak, then normal; each scan stops at None, and All matches anyone.
Multiplier Against(Type target, const BattleSkill& skill);

// The damage before the element: spread × ((strength ÷ defence) × power).
float Raw(int32_t strength, int32_t defence, int32_t movePower, float spread);
// multiplier × raw rounded to the nearest whole number, halves to the even one; values beyond
// the 32-bit range (a zero defence) stop at its ends rather than wrapping.
int32_t Rounded(float multiplier, float raw);
// A critical hit doubles the rounded damage; a roll of 1 to 100 is critical at or below `rate`.
bool IsCritical(int32_t roll, int32_t rate);
int32_t Doubled(int32_t damage);

// The modifier after adding `change`, raised where needed so that base + modifier stays at
// least 1.
int32_t Modified(int32_t base, int32_t modifier, int32_t change);

// A tenth of the maximum HP, rounded toward zero.
int32_t Poison(int32_t maxHP);

}  // namespace Damage

}  // namespace rpg
