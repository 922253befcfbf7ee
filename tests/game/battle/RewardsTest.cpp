#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/battle/Rewards.h"
#include "Scripts/battle/SupportSkills.h"

namespace rpg::test {

// The reward screen's rules and the kinds of party skills, as tables of plain cases.

TEST(RewardsTest, BadgesCountReachingTheNeedAndNeverReadPastTheTables) {
    const std::vector<int> curve{0, 100, 115, 131};  // a member whose highest level is 4
    const struct {
        const char* what;
        int level, maxLevel, currentEXP, xp;
        bool teaches;
        bool levelUp, newSkill;
    } cases[] = {
        {"90 of 100 and 10 more: equality counts", 1, 4, 90, 10, false, true, false},
        {"90 of 100 and 9 more", 1, 4, 90, 9, true, false, false},
        {"a level that teaches a skill", 2, 4, 100, 20, true, true, true},
        {"two levels at once show one badge", 1, 4, 0, 500, false, true, false},
        {"the top level", 4, 4, 0, 999, true, false, false},
        {"a table too short for the level", 3, 5, 0, 999, true, true, true},
        {"a table too short for the next level", 4, 5, 0, 999, true, false, false},
    };
    for (const auto& c : cases) {
        Rewards::Progress member{c.level, c.maxLevel, c.currentEXP, &curve};
        Rewards::Badges badges = Rewards::BadgesFor(member, c.xp, c.teaches);
        EXPECT_EQ(badges.levelUp, c.levelUp) << c.what;
        EXPECT_EQ(badges.newSkill, c.newSkill) << c.what;
    }
}

TEST(RewardsTest, TheExperienceBarIsFullAtTheTopLevel) {
    const std::vector<int> curve{0, 100, 115};
    Rewards::Bar middle = Rewards::ExperienceBar({2, 3, 40, &curve});
    EXPECT_EQ(middle.value, 40);
    EXPECT_EQ(middle.maximum, 115);
    EXPECT_EQ(middle.label, "40/115");
    Rewards::Bar top = Rewards::ExperienceBar({3, 3, 0, &curve});
    EXPECT_EQ(top.value, top.maximum);
    EXPECT_EQ(top.label, "MAX");
}

TEST(RewardsTest, TheEarnedAndFoundTexts) {
    EXPECT_EQ(Rewards::EarnedText(120, 35), "120 EXP\n35 Gold");
    EXPECT_EQ(Rewards::ItemText({}, {}), "None");
    EXPECT_EQ(Rewards::ItemText({"Potion", "Potion"}, {"Iron Sword"}),
              "Potion\nPotion\nIron Sword\n");
}

TEST(RewardsTest, BagsTakeWhatTheyHaveRoomForAndSayWhenTheyAreFull) {
    const struct {
        const char* what;
        Rewards::BagFit items, equipment;
        bool itemsOffered, equipmentOffered;
        std::string notice;
    } cases[] = {
        {"room for all", {12, 3, 2}, {12, 0, 1}, true, true, ""},
        {"two rewards, one free slot",
         {12, 11, 2},
         {12, 0, 0},
         true,
         false,
         "Your item bag is full!"},
        {"a full item bag", {12, 12, 1}, {12, 0, 0}, false, false, "Your item bag is full!"},
        {"a full equipment bag",
         {12, 0, 0},
         {12, 12, 1},
         false,
         false,
         "Your equipment bag is full!"},
        {"both too full",
         {12, 12, 1},
         {12, 11, 2},
         false,
         true,
         "Your item and equipment bag is full!"},
        {"no rewards in a full bag", {12, 12, 0}, {12, 12, 0}, false, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.items.Offered(), c.itemsOffered) << c.what;
        EXPECT_EQ(c.equipment.Offered(), c.equipmentOffered) << c.what;
        EXPECT_EQ(Rewards::BagNotice(c.items, c.equipment), c.notice) << c.what;
    }
}

TEST(RewardsTest, ASkillSupportsThePartyWhenItHealsCuresOrRaises) {
    auto skill = [](bool heal, bool revive, bool cure, bool strength, bool defence, int power) {
        BattleSkill s;
        s.heal = heal;
        s.revive = revive;
        s.healStatusEffects = cure;
        s.strengthModifier = strength;
        s.defenseModifier = defence;
        s.skillPower = power;
        return s;
    };
    using K = SupportSkills::Kind;
    const struct {
        const char* what;
        BattleSkill skill;
        K kind;
    } cases[] = {
        {"damage", skill(false, false, false, false, false, 10), K::Attack},
        {"heal", skill(true, false, false, false, false, 30), K::Heal},
        {"revive alone is no support", skill(false, true, false, false, false, 50), K::Attack},
        {"heal and cure: the cure decides", skill(true, false, true, false, false, 30), K::Cure},
        {"raised strength", skill(false, false, false, true, false, 3), K::Raise},
        {"raised defence", skill(false, false, false, false, true, 3), K::Raise},
        {"lowered strength goes at enemies", skill(false, false, false, true, false, -3),
         K::Attack},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SupportSkills::KindOf(c.skill), c.kind) << c.what;

    using R = SupportSkills::Result;
    EXPECT_EQ(SupportSkills::Combined(R::Refused, R::Unchanged), R::Unchanged);
    EXPECT_EQ(SupportSkills::Combined(R::Unchanged, R::Changed), R::Changed);
    EXPECT_EQ(SupportSkills::Combined(R::Refused, R::Refused), R::Refused);

    SupportSkills::Target weakened{10, 20, false, false, 8, -7, 5, 0};
    EXPECT_EQ(SupportSkills::Apply(skill(false, false, false, true, false, 3), weakened),
              R::Changed);
    EXPECT_EQ(weakened.strengthModifier, -4) << "a raise undoes a lowering";
}

}  // namespace rpg::test
