/*
 * Pins the exact texts and numbers that the menu's label functions return. The plain formatting
 * checks run without an engine; those on items and levels use a fixture, because Item and
 * CharacterStatus are components that are added to scene objects.
 */
#include <gtest/gtest.h>

#include "Scripts/menus/MenuLabels.h"
#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Item.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

TEST(MenuLabelsTest, CountsGoldAndTheDiscardPromptReadAsTheMenuWritesThem) {
    EXPECT_EQ(MenuLabels::Fraction(35, 40), "35 / 40");
    EXPECT_EQ(MenuLabels::Fraction(0, 0), "0 / 0");
    EXPECT_EQ(MenuLabels::Fraction(-5, 100), "-5 / 100") << "a value is written as it is";
    EXPECT_EQ(MenuLabels::Experience(85, 120), "EXP: 85  Next: 120") << "two spaces before Next";
    EXPECT_EQ(MenuLabels::Gold(250), "250G") << "a capital G, unlike the shop's";
    EXPECT_EQ(MenuLabels::Gold(0), "0G");
    EXPECT_EQ(MenuLabels::DiscardOne("Phoenix Feather"), "1x Phoenix Feather");
}

class MenuLabelsItemTest : public EngineFixture {
  protected:
    void SetUp() override { Start(); }
    // Makes a new object on each call, so the marks of one case cannot carry over into the next.
    Item& Marked(bool consumable, bool weapon, bool armour) {
        Item* item = engine->CreateObject("Item")->AddComponent<Item>();
        item->item = consumable;
        item->offense = weapon;
        item->defense = armour;
        return *item;
    }
};

TEST_F(MenuLabelsItemTest, EquipmentReadsEquipEvenWhenItIsAlsoAConsumable) {
    // The fourth case sets two marks at once and shows which wins; the last sets none and expects
    // an empty label.
    const struct {
        bool consumable, weapon, armour;
        const char* label;
    } cases[] = {{true, false, false, "Use"},
                 {false, true, false, "Equip"},
                 {false, false, true, "Equip"},
                 {true, true, false, "Equip"},
                 {false, false, false, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuLabels::UseOrEquip(Marked(c.consumable, c.weapon, c.armour)), c.label)
            << c.consumable << c.weapon << c.armour;
}

TEST_F(MenuLabelsItemTest, TheNextLevelIsTheTableEntryOfTheLevelAndNoneAtTheTop) {
    auto* member = engine->CreateObject("Mira")->AddComponent<CharacterStatus>();
    // The level is the index, so entry 0 only fills the place before level 1. Level 1 reads 100
    // and level 3 reads the last entry, 120. Level 4 lies one past the end and level -1 before the
    // start, and both must give 0 instead of reading outside the table.
    member->eXPToNextLevel = {0, 100, 110, 120};
    const struct { int level, next; } cases[] = {{3, 120}, {1, 100}, {4, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        member->level = c.level;
        EXPECT_EQ(MenuLabels::ExpToNextLevel(*member), c.next) << "level " << c.level;
    }
}

}  // namespace rpg::test
