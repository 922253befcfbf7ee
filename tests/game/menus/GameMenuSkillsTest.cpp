/*
 * Casts skills from the menu and checks who is healed, what it costs and which windows stay open.
 * The first tests go through the buttons, on the keys and by touch: caster, skill, then target.
 * The last one fills in the menu's chosen-skill fields itself and calls UseSkill, so rules that
 * the sample skills do not reach, such as reviving and curing, can be tried with exact numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/battle/Skill.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// Tobin's skills from the menu as the sample game teaches them: Fireball, which the menu cannot
// use, and Heal (40 HP for 6 SP).
class GameMenuSkillsTest : public GameMenuFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        GameMenuFixture::SetUp();
        ASSERT_EQ(tobin->skills.size(), 2u);
        // Set to 100 in place of her usual 120, so that a heal of 40 on 95 HP runs into the
        // maximum.
        mira->maxHP = 100;
    }

    Ref<Button> Entry(int i) const {
        return menu->skillButtons.at(size_t(i))->Owner().GetComponent<Button>();
    }
    // From the main view: Tobin casts skill `entry` of his list.
    void Cast(int entry) {
        // For a skill the menu can use, this stops with the target choice open and nothing paid
        // yet; the caller picks the target.
        Choose(menu->skills);
        Choose(menu->charSkillsButtons.at(1));
        Choose(Entry(entry));
    }
};

TEST_P(GameMenuSkillsTest, HealingFromTheMenuPaysOnlyWhenItHealsAndTheChoiceStaysOpen) {
    mira->currentHP = 95;
    OpenMenu();
    Cast(1);
    EXPECT_TRUE(menu->skillSelected);
    EXPECT_EQ(Windows(), "menu, skills, skill list, targets");
    EXPECT_EQ(menu->nameTextSkill.at(1)->text, "Tobin");
    Choose(menu->skillCharChoice.at(0));
    EXPECT_EQ(mira->currentHP, 100) << "healed up to the maximum";
    EXPECT_EQ(tobin->currentSP, 54);
    EXPECT_EQ(menu->spTextSkill.at(1)->text, "54 / 60") << "the slots show it at once";
    // Both members are at full HP now, so neither press may cost anything: the SP stay at 54,
    // which is 60 less the one paid cast of 6.
    Choose(menu->skillCharChoice.at(0));
    Choose(menu->skillCharChoice.at(1));
    EXPECT_EQ(tobin->currentSP, 54) << "nobody to heal";
    EXPECT_TRUE(IsShown(menu->skillCharacterSlotsMenu)) << "until a step back closes it";
    Back();
    EXPECT_FALSE(menu->skillSelected);
    EXPECT_EQ(Windows(), "menu, skills, skill list");
}

TEST_P(GameMenuSkillsTest, ASkillTheMenuCannotUseOnlyShowsWhatItDoes) {
    OpenMenu();
    Cast(0);
    EXPECT_FALSE(menu->skillSelected);
    EXPECT_EQ(Windows(), "menu, skills, skill list");
    const BattleSkill& fireball = tobin->skills.at(0)->skill;
    EXPECT_EQ(menu->skillDescription->text, fireball.description);
    EXPECT_EQ(menu->skillButtons.at(0)->nameText->text, "Fireball");
    EXPECT_EQ(menu->skillButtons.at(0)->costText->text, std::to_string(fireball.skillCost));
    EXPECT_FALSE(menu->skillButtons.at(2)->Owner().ActiveSelf()) << "two skills, two entries";
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, GameMenuSkillsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

// One use of a chosen skill by Tobin on Mira, straight through UseSkill.
TEST_F(GameMenuFixture, UseSkillHealsRevivesAndCuresByItsRules) {
    // Each row gives the skill, the caster, the target and the expected result. Healing stops at
    // the maximum, so 95 + 30 gives 100, but a revive on the fallen gives its full power, 150 HP
    // over a maximum of 100. A use without effect costs nothing, and with infinite SP 50 + 30
    // gives 80 while the SP stay at 60.
    const struct {
        const char* what;
        int power, cost;
        bool revive, cures, infiniteSP;
        int casterHP, casterSP;
        int hp;  // Mira's, of 100
        bool poisoned;
        int hpAfter, spAfter;
        bool poisonedAfter;
    } cases[] = {
        {"heal 30 on 95", 30, 6, false, false, false, 90, 60, 95, false, 100, 54, false},
        {"heal on full HP", 30, 6, false, false, false, 90, 60, 100, false, 100, 60, false},
        {"heal on the fallen", 30, 6, false, false, false, 90, 60, 0, false, 0, 60, false},
        {"revive 150 on the fallen", 150, 12, true, false, false, 90, 60, 0, false, 150, 48, false},
        {"a revive heals the living", 150, 12, true, false, false, 90, 60, 40, false, 100, 48,
         false},
        {"cure on the poisoned", 0, 4, false, true, false, 90, 60, 100, true, 100, 56, false},
        {"cure on the healthy", 0, 4, false, true, false, 90, 60, 100, false, 100, 60, false},
        {"SP short of the cost", 30, 6, false, false, false, 90, 5, 50, false, 50, 5, false},
        {"a fallen caster", 30, 6, false, false, false, 0, 60, 50, false, 50, 60, false},
        {"infinite SP", 30, 6, false, false, true, 90, 60, 50, false, 80, 60, false},
    };
    OpenMenu();
    for (const auto& c : cases) {
        // These fields take the place of choosing a skill in the list. Every input is written
        // again for each row, so no HP, SP or poison carries over from the row before.
        menu->selectedSkillChar = 1;
        menu->selectedSkillPower = c.power;
        menu->selectedSkillCost = c.cost;
        menu->revive = c.revive;
        menu->selectedSkillHealStatusEffects = c.cures;
        game->infiniteSP = c.infiniteSP;
        tobin->currentHP = c.casterHP;
        tobin->currentSP = c.casterSP;
        mira->maxHP = 100;
        mira->currentHP = c.hp;
        mira->poisoned = c.poisoned;
        menu->UseSkill(0);
        EXPECT_EQ(mira->currentHP, c.hpAfter) << c.what;
        EXPECT_EQ(tobin->currentSP, c.spAfter) << c.what;
        EXPECT_EQ(mira->poisoned, c.poisonedAfter) << c.what;
    }
}

}  // namespace rpg::test
