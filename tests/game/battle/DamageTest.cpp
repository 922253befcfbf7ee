/*
 * Tests the damage arithmetic as plain function calls, without an engine or fixture. A hit runs
 * through it in a fixed order: Raw combines strength, defence, power and spread as a float,
 * Rounded applies the element multiplier and makes it an integer, and Doubled is applied last for
 * a critical hit. Against supplies the multiplier together with the log lines that explain it.
 * Each table pins the borders where a change of order, rounding or comparison would show.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Scripts/battle/Damage.h"

namespace rpg::test {

namespace {

using List = std::vector<Effectiveness>;

// The skill has a fixed name because each log line begins with it. The normal list may be left
// out.
BattleSkill Elements(List strong, List weak, List normal = {}) {
    BattleSkill skill;
    skill.skillName = "Bolt";
    skill.strongAgainst = std::move(strong);
    skill.weakAgainst = std::move(weak);
    skill.normalAgainst = std::move(normal);
    return skill;
}

}  // namespace

TEST(DamageTest, DamageFollowsTheFormulaInSinglePrecisionWithHalvesToEven) {
    const struct {
        int strength, defence, power;
        float spread, multiplier;
        int expected;
        const char* shows;
    } cases[] = {
        {10, 5, 10, 1.0f, Damage::neutral, 20, "(10 / 5) x 10"},
        {10, 5, 10, 1.0f, Damage::weak, 16, "weak: 0.8 x 20"},
        {10, 5, 10, 1.0f, Damage::strong, 24, "strong: 1.2 x 20"},
        {5, 2, 1, 1.0f, Damage::neutral, 2, "2.5 goes down to the even 2"},
        {7, 2, 1, 1.0f, Damage::neutral, 4, "3.5 goes up to the even 4"},
        {-5, 2, 1, 1.0f, Damage::neutral, -2, "-2.5 goes to the even -2"},
        {2, 9, 15, 1.05f, Damage::neutral, 3,
         "2/9 first, then x 15, then x 1.05 stays below 3.5 in floats"},
        {1, 5, 25, 0.9f, Damage::neutral, 4, "0.2 x 25 x 0.9 is 4.5 exactly in floats: even 4"},
        {10, 10, 10, 0.9f, Damage::neutral, 9, "the lowest spread"},
        {10, 10, 10, 1.1f, Damage::neutral, 11, "the highest spread"},
    };
    for (const auto& c : cases) {
        // The steps keep their fractions until the end: 5 / 2 x 1 is 2.5 and is rounded only by
        // the next call. The order counts too: 2 / 9 x 15 x 1.05 is 3.5 on paper but falls just
        // below it in floats, so another order of the same factors could give 4 and not 3.
        float raw = Damage::Raw(c.strength, c.defence, c.power, c.spread);
        EXPECT_EQ(Damage::Rounded(c.multiplier, raw), c.expected) << c.shows;
    }
}

TEST(DamageTest, ACriticalHitDoublesTheRoundedDamage) {
    // 10 / 5 x 10 is 20, times 1.2 is 24, and doubled is 48.
    int strongHit = Damage::Rounded(Damage::strong, Damage::Raw(10, 5, 10, 1.0f));
    EXPECT_EQ(Damage::Doubled(strongHit), 48);
    // 2.5 rounds to 2 before doubling: doubling first would give 5.
    EXPECT_EQ(Damage::Doubled(Damage::Rounded(Damage::neutral, 2.5f)), 4);
    // A roll from 1 to 100 is critical when it is not above the rate: 25 at a rate of 25 is, 26 is
    // not. So a rate of 0 never gives a critical hit and 100 always does.
    const struct {
        int roll, rate;
        bool critical;
    } rolls[] = {{1, 0, false},  {100, 0, false}, {1, 100, true}, {100, 100, true},
                 {25, 25, true}, {26, 25, false}, {1, 25, true}};
    for (const auto& r : rolls)
        EXPECT_EQ(Damage::IsCritical(r.roll, r.rate), r.critical)
            << "roll " << r.roll << " at " << r.rate;
}

TEST(DamageTest, DamageBeyondTheIntegerRangeStopsAtItsEnds) {
    // A zero defence divides by zero; the damage is the most there is, never a wrapped number.
    float raw = Damage::Raw(10, 0, 10, 1.0f);
    // The raw value is infinite here, and C++ leaves the conversion of such a float to an integer
    // undefined, so the limit has to be applied before it.
    EXPECT_EQ(Damage::Rounded(Damage::neutral, raw), std::numeric_limits<int32_t>::max());
    // 0 / 0 is not a number, which compares false with everything, so it is a case of its own
    // beside the two limits.
    EXPECT_EQ(Damage::Rounded(Damage::neutral, Damage::Raw(0, 0, 10, 1.0f)), 0) << "0 / 0";
    // Twice the maximum does not fit in 32 bits, so the result stays at the maximum.
    EXPECT_EQ(Damage::Doubled(std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
}

TEST(DamageTest, ElementListsDecideStrongWeakOrNeutral) {
    using E = Effectiveness;
    using Lines = std::vector<std::string>;
    // The strong list is read first, then weak, then normal, and the first match decides: Fire in
    // both strong and weak gives 1.2. None ends its own list, so a Fire after it is not seen, but
    // the next list is still read. All matches every target. A match in the normal list and no
    // match at all both give 1.0 and differ only in the log.
    const struct {
        BattleSkill skill;
        Type target;
        float multiplier;
        Lines log;
    } cases[] = {
        {Elements({E::Fire}, {}), Type::Fire, 1.2f, {"Bolt strong against Fire"}},
        {Elements({E::All}, {E::Fire}), Type::Water, 1.2f, {"Bolt strong against all"}},
        {Elements({E::Water}, {E::Fire}), Type::Fire, 0.8f, {"Bolt weak against Fire"}},
        {Elements({E::Fire}, {E::Fire}), Type::Fire, 1.2f, {"Bolt strong against Fire"}},
        {Elements({E::None, E::Fire}, {}),
         Type::Fire,
         1.0f,
         {"Bolt strong against none", "Bolt none against Fire"}},
        {Elements({E::None, E::Fire}, {E::Fire}),
         Type::Fire,
         0.8f,
         {"Bolt strong against none", "Bolt weak against Fire"}},
        {Elements({}, {E::None, E::Fire}, {E::Fire}),
         Type::Fire,
         1.0f,
         {"Bolt weak against none", "Bolt normal against Fire"}},
        {Elements({}, {}, {E::None, E::Fire}),
         Type::Fire,
         1.0f,
         {"Bolt normal against none", "Bolt none against Fire"}},
        {Elements({}, {}, {E::All}), Type::Ground, 1.0f, {"Bolt normal against all"}},
        {Elements({E::Water}, {E::Ground}), Type::Flying, 1.0f, {"Bolt none against Flying"}},
    };
    for (const auto& c : cases) {
        Damage::Multiplier found = Damage::Against(c.target, c.skill);
        EXPECT_FLOAT_EQ(found.multiplier, c.multiplier) << c.log.back();
        // Compares the whole list, so an extra line or a different order fails as well.
        EXPECT_EQ(found.log, c.log);
    }
}

TEST(DamageTest, ModifiersNeverTakeAStatBelowOne) {
    // The result is the new modifier and not the stat itself. With base 8 and a change of -20 it
    // stops at -7, because 8 - 7 leaves 1. With base 8, modifier -7 and a change of 5 it is simply
    // -2, an effective 6.
    const struct {
        int base, modifier, change, expected;
    } cases[] = {
        {8, 0, -20, -7},  // effective strength 1
        {8, 0, -3, -3},  {8, 2, 3, 5}, {1, 0, -1, 0}, {8, -7, 5, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Damage::Modified(c.base, c.modifier, c.change), c.expected)
            << c.base << " " << c.modifier << " + " << c.change;
}

TEST(DamageTest, PoisonTakesATenthOfMaximumHPRoundedDown) {
    // 95 gives 9 and 25 gives 2, as the fraction is dropped. Below 10 maximum HP the result is 0,
    // so poison takes nothing.
    const int cases[][2] = {{95, 9}, {25, 2}, {9, 0}, {5, 0}, {100, 10}, {0, 0}};
    for (const auto& [maxHP, damage] : cases)
        EXPECT_EQ(Damage::Poison(maxHP), damage) << maxHP;
}

}  // namespace rpg::test
