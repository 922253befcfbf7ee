/*
 * Works out battle numbers from plain arguments, with no shared state. A hit's Raw value and the
 * multiplier from Against meet in Rounded, and Doubled then applies to a critical. Modified and
 * Poison serve status effects.
 */
#include "Scripts/battle/Damage.h"

#include <cmath>
#include <limits>

namespace rpg::Damage {

namespace {

// The enum value is the index, so elementNames must keep the enum's order.
const char* Name(rpg::Effectiveness element) {
    return elementNames[size_t(element)];
}

// The first entry of `list` that decides, with the words its log line uses; None ends the list.
enum class Scan { Matched, Stopped, Nothing };
// Order within the list matters: a None placed before the target's element hides it. Each deciding
// entry logs one line, even a None.
Scan Find(const std::vector<rpg::Effectiveness>& list, Type target, const std::string& skill,
          const char* how, std::vector<std::string>& log) {
    for (rpg::Effectiveness entry : list) {
        if (entry == rpg::Effectiveness::All) {
            log.push_back(skill + " " + how + " against all");
            return Scan::Matched;
        }
        if (entry == rpg::Effectiveness::None) {
            log.push_back(skill + " " + how + " against none");
            return Scan::Stopped;
        }
        // Compared by number, so Type and Effectiveness must give an element the same value.
        if (int32_t(entry) == int32_t(target)) {
            log.push_back(skill + " " + how + " against " + Name(entry));
            return Scan::Matched;
        }
    }
    return Scan::Nothing;
}

}  // namespace

// An element in both the strong and weak lists counts as strong, since the first match returns. A
// None ends only its own list.
Multiplier Against(Type target, const BattleSkill& skill) {
    const std::string& name = skill.skillName;
    Multiplier result;
    if (Find(skill.strongAgainst, target, name, "strong", result.log) == Scan::Matched) {
        result.multiplier = strong;
        return result;
    }
    if (Find(skill.weakAgainst, target, name, "weak", result.log) == Scan::Matched) {
        result.multiplier = weak;
        return result;
    }
    // The normal list only names what it found; a None there ends it as well.
    if (Find(skill.normalAgainst, target, name, "normal", result.log) == Scan::Matched)
        return result;
    result.log.push_back(name + " none against " + elementNames[size_t(target)]);
    return result;
}

// Strength 20, defence 10, power 15 and spread 1 give 30. A zero defence gives infinity, or NaN
// when strength is zero too.
float Raw(int32_t strength, int32_t defence, int32_t movePower, float spread) {
    // Each step stored as a float, so no wider intermediate changes a rounding.
    volatile float ratio = float(strength) / float(defence);
    volatile float powered = ratio * float(movePower);
    volatile float raw = spread * powered;
    return raw;
}

// 2.5 becomes 2 and 3.5 becomes 4.
int32_t Rounded(float multiplier, float raw) {
    volatile float damage = multiplier * raw;
    float even = std::nearbyint(damage);  // the default rounding mode sends halves to even
    // NaN fails both range tests below, and converting it to an integer is undefined.
    if (std::isnan(even)) return 0;
    // As a float this rounds up to 2147483648, which no longer fits, hence >= in the test.
    constexpr float high = float(std::numeric_limits<int32_t>::max());
    constexpr float low = float(std::numeric_limits<int32_t>::min());
    if (even >= high) return std::numeric_limits<int32_t>::max();
    if (even <= low) return std::numeric_limits<int32_t>::min();
    return int32_t(even);
}

bool IsCritical(int32_t roll, int32_t rate) {
    return roll <= rate;
}

int32_t Doubled(int32_t damage) {
    int64_t doubled = int64_t(damage) * 2;
    if (doubled > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (doubled < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(doubled);
}

int32_t Modified(int32_t base, int32_t modifier, int32_t change) {
    int32_t result = modifier + change;
    // Base 10, modifier -5 and change -6 would leave -1, so the result is -9 rather than -11.
    if (base + result < 1) result = 1 - base;
    return result;
}

// 95 gives 9, and a maximum below 10 gives 0.
int32_t Poison(int32_t maxHP) {
    return maxHP / 10;
}

}  // namespace rpg::Damage
