/*
 * Uses, equips and discards things through the menu and checks the bag, the member and the window
 * text after each. Most tests run twice, on the keys and by touch, because the two differ in one
 * respect: a highlight on the keys already shows a row's details, while touch has no highlight.
 * Bag and Fill read and write the game's parallel name and amount lists directly, while UseOn and
 * Discard go through the buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

using Slots = std::vector<std::pair<std::string, int>>;

// The item and equipment windows of the sample game, used with the keys and by touch.
class GameMenuItemsTest : public GameMenuFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        GameMenuFixture::SetUp();
    }

    // Reading stops at the first empty name, so anything behind a gap would be missing from the
    // result. Comparing a bag this way therefore also checks that emptied slots have closed up.
    Slots Bag(bool equipment = false) const {
        const auto& names = equipment ? game->equipItemsHeld : game->itemsHeld;
        const auto& amounts = equipment ? game->numberOfEquipItems : game->numberOfItems;
        Slots held;
        for (size_t i = 0; i < names.size() && !names[i].empty(); ++i)
            held.emplace_back(names[i], amounts[i]);
        return held;
    }
    // Writes every slot, clearing those past the given items to an empty name and 0, so nothing of
    // the starting bag remains. Items beyond the bag's size are ignored.
    void Fill(const Slots& items, bool equipment = false) {
        auto& names = equipment ? game->equipItemsHeld : game->itemsHeld;
        auto& amounts = equipment ? game->numberOfEquipItems : game->numberOfItems;
        for (size_t i = 0; i < names.size(); ++i) {
            names[i] = i < items.size() ? items[i].first : "";
            amounts[i] = i < items.size() ? items[i].second : 0;
        }
    }
    // From the main view: the window's entry, its use button, then the member.
    void UseOn(bool equipment, int slot, int member) {
        Choose(equipment ? menu->equip : menu->item);
        Choose((equipment ? menu->equipItemButtonsB : menu->itemButtonsB).at(size_t(slot)));
        Choose(equipment ? menu->useEquipItemButton : menu->useItemButton);
        // Only the first two choice buttons are listed, so member must be 0 or 1; at() throws for
        // anything else.
        std::vector<Ref<SceneObject>> choices =
            equipment ? std::vector{menu->equipCharChoiceButton1, menu->equipCharChoiceButton2}
                      : std::vector{menu->itemCharChoiceButton1, menu->itemCharChoiceButton2};
        Choose(choices.at(size_t(member)));
    }
    // Expects the matching window to be open already, and answers the prompt with Yes.
    void Discard(bool equipment, int slot) {
        Choose((equipment ? menu->equipItemButtonsB : menu->itemButtonsB).at(size_t(slot)));
        Choose(equipment ? menu->discardEquipItemButton : menu->discardItemButton);
        EXPECT_TRUE(IsShown(menu->discardPrompt));
        Choose(menu->discardPrompt->FindChild("Yes"));
    }
    std::string ChoiceNames() const {
        std::string names;
        for (const Ref<Text>& name : menu->itemCharChoiceNames)
            if (IsShown(&name->Owner())) names += (names.empty() ? "" : ", ") + name->text;
        return names;
    }
};

TEST_P(GameMenuItemsTest, APotionOnAHurtMemberHealsItAndTheWindowShowsTheRest) {
    // A Potion restores 50, so 20 becomes 70, below the maximum of 90, and the full amount can be
    // seen.
    tobin->currentHP = 20;
    OpenMenu();
    Silence();
    UseOn(false, 0, 1);
    EXPECT_EQ(tobin->currentHP, 70);
    EXPECT_TRUE(Playing(2)) << "the item's sound";
    EXPECT_EQ(Bag(), (Slots{{"Potion", 1}, {"Antidote", 1}}));
    EXPECT_EQ(Windows(), "menu, items") << "back at the list";
    EXPECT_FALSE(game->itemCharChoiceMenu && IsShown(menu->itemCharChoiceMenu));
    EXPECT_EQ(menu->hpTextItem.at(1)->text, "70 / 90");
    EXPECT_EQ(menu->itemButtons.at(0)->itemAmount->text, "1");

    // The last one: its slot closes up and its details go.
    tobin->currentHP = 20;
    // The list is still open after the first use, so the row is pressed directly. UseOn would
    // start with the main view's item button.
    Choose(menu->itemButtonsB.at(0));
    Choose(menu->useItemButton);
    Choose(menu->itemCharChoiceButton2);
    EXPECT_EQ(Bag(), (Slots{{"Antidote", 1}}));
    EXPECT_EQ(menu->itemButtons.at(0)->itemName->text, "Antidote");
    EXPECT_EQ(menu->itemButtons.at(1)->itemName->text, "");
    EXPECT_FALSE(menu->itemButtonsB.at(1)->IsInteractable()) << "an empty row";
    if (mobile) {
        EXPECT_EQ(menu->activeItem, nullptr);
        EXPECT_EQ(menu->itemName->text, "") << "no details of what is gone";
    } else {
        EXPECT_EQ(menu->itemName->text, "Antidote") << "the first row is highlighted again";
    }
}

TEST_P(GameMenuItemsTest, ARefusedItemKeepsTheChoiceOpenAndTheChoiceListsTheActiveParty) {
    OpenMenu();
    Silence();
    UseOn(false, 0, 0);
    EXPECT_TRUE(Playing(3)) << "Mira is well";
    EXPECT_EQ(Bag(), (Slots{{"Potion", 2}, {"Antidote", 1}}));
    EXPECT_TRUE(IsShown(menu->itemCharChoiceMenu));
    EXPECT_EQ(ChoiceNames(), "Mira, Tobin") << "Sela has not joined";
    Back();

    game->characterSlots.at(2)->SetActive(true);
    game->characterSlots.at(3)->SetActive(true);
    Back();
    OpenMenu();
    UseOn(false, 1, 0);
    // ChoiceNames counts only names on screen, so this also needs the choice to be open still
    // after the Antidote was tried on Mira. Four slots are active by now, and the fourth member is
    // left out.
    EXPECT_EQ(ChoiceNames(), "Mira, Tobin, Sela") << "three at the most";
}

TEST_P(GameMenuItemsTest, EquippingPutsTheOldPieceBackIntoTheBag) {
    game->AddRewardEquipItem("Bronze Sword");
    game->AddRewardEquipItem("Iron Sword");
    OpenMenu();
    UseOn(true, 0, 0);
    EXPECT_EQ(mira->equippedOffenseItem, "Bronze Sword");
    EXPECT_EQ(mira->offenseStrength, 5);
    EXPECT_EQ(Bag(true), (Slots{{"Iron Sword", 1}}));
    EXPECT_EQ(Windows(), "menu, equipment");
    EXPECT_EQ(menu->equipWpnEqpd.at(0)->text, "Bronze Sword");
    EXPECT_EQ(menu->equipWpnPwr.at(0)->text, "5");

    // With the Bronze Sword taken out, the Iron Sword has moved up to row 0. Equipping it raises
    // the strength from 5 to 10, so the new piece replaces the old bonus and does not add to it.
    Choose(menu->equipItemButtonsB.at(0));
    Choose(menu->useEquipItemButton);
    Choose(menu->equipCharChoiceButton1);
    EXPECT_EQ(mira->equippedOffenseItem, "Iron Sword");
    EXPECT_EQ(mira->offenseStrength, 10);
    EXPECT_EQ(Bag(true), (Slots{{"Bronze Sword", 1}}));
    EXPECT_EQ(menu->equipWpnEqpd.at(0)->text, "Iron Sword");
    EXPECT_EQ(menu->equipUseButtonText->text, "Equip");
}

// With every slot taken the piece taken off must find a place or stay on: none is lost.
TEST_P(GameMenuItemsTest, EquippingFromAFullBagLosesNoPiece) {
    // The name and its strength are set together, as equipping would leave them, without passing
    // through the bag.
    mira->equippedOffenseItem = "Bronze Sword";
    mira->offenseStrength = 5;
    // Every slot is taken by a separate entry, so the old sword finds room only if the new one
    // leaves its slot first.
    Slots full(game->equipItemsHeld.size(), {"Leather Armor", 1});
    full[0] = {"Iron Sword", 1};
    Fill(full, true);
    OpenMenu();
    UseOn(true, 0, 0);
    // Counts a piece whether worn or in the bag. The test thus accepts a swap as well as a
    // refusal, as long as the total of one Bronze Sword, one Iron Sword and the armor is
    // unchanged.
    auto held = [this](const std::string& name) {
        int count = mira->equippedOffenseItem == name ? 1 : 0;
        for (const auto& [slot, amount] : Bag(true))
            if (slot == name) count += amount;
        return count;
    };
    EXPECT_EQ(held("Bronze Sword"), 1);
    EXPECT_EQ(held("Iron Sword"), 1);
    EXPECT_EQ(held("Leather Armor"), int(full.size()) - 1);
}

TEST_P(GameMenuItemsTest, DiscardingTakesOneUnitAndAnEmptiedSlotClosesUp) {
    Fill({{"Potion", 3}, {"Ether", 1}, {"Antidote", 2}});
    OpenMenu();
    Choose(menu->item);
    Discard(false, 0);
    EXPECT_EQ(Bag(), (Slots{{"Potion", 2}, {"Ether", 1}, {"Antidote", 2}}));
    EXPECT_EQ(Windows(), "menu, items");
    // The Ether is a single unit, so its slot empties and the Antidote moves from row 2 to row 1
    // with its amount of 2.
    Discard(false, 1);
    EXPECT_EQ(Bag(), (Slots{{"Potion", 2}, {"Antidote", 2}}));
    EXPECT_EQ(game->itemsHeld.back(), "") << "the last slot empties";
    EXPECT_EQ(menu->itemButtons.at(1)->itemName->text, "Antidote");

    // No throws nothing away.
    Choose(menu->itemButtonsB.at(0));
    // Discard would answer Yes, so the prompt is opened by hand here. It offers one unit although
    // two Potions are held.
    Choose(menu->discardItemButton);
    EXPECT_EQ(menu->discardItemText->text, "1x Potion");
    Choose(menu->discardNo);
    EXPECT_FALSE(IsShown(menu->discardPrompt));
    EXPECT_EQ(Bag(), (Slots{{"Potion", 2}, {"Antidote", 2}}));
}

TEST_P(GameMenuItemsTest, DiscardingEquipmentLeavesTheOtherBagAlone) {
    game->AddRewardEquipItem("Bronze Sword");
    OpenMenu();
    Choose(menu->equip);
    Discard(true, 0);
    EXPECT_EQ(Bag(true), Slots{});
    EXPECT_EQ(Bag(), (Slots{{"Potion", 2}, {"Antidote", 1}}));
    // On the keys the highlight sits on a row that is now empty and shows the prompt text; by
    // touch the details are simply blank.
    EXPECT_EQ(menu->equipItemName->text, mobile ? "" : "Select an item!");
}

// A saved piece the game no longer defines: choosing it after another piece equips neither.
TEST_P(GameMenuItemsTest, APieceTheCatalogueDoesNotKnowClearsTheChoice) {
    Fill({{"Bronze Sword", 1}, {"Relic Blade", 1}}, true);
    OpenMenu();
    Choose(menu->equip);
    const auto& rows = menu->equipItemButtonsB;
    if (mobile) {
        Choose(rows.at(0));
    } else {
        // On the keys the highlight alone makes the sword the active item, so the unknown piece
        // has an earlier choice to clear. By touch it takes a press to do the same.
        rows.at(0)->Select();
        EXPECT_EQ(menu->activeItem->itemName, "Bronze Sword");
        rows.at(1)->Select();
    }
    Choose(rows.at(1));
    EXPECT_EQ(menu->activeItem, nullptr);
    EXPECT_EQ(menu->equipItemName->text, "");
    EXPECT_EQ(menu->equipItemButtons.at(1)->itemName->text, "") << "no name to show";
    // With no active item the use button must open nothing; a leftover choice would put the Bronze
    // Sword on Mira instead.
    Choose(menu->useEquipItemButton);
    EXPECT_FALSE(IsShown(menu->equipCharChoiceMenu));
    EXPECT_EQ(mira->equippedOffenseItem, "");
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, GameMenuItemsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

// What the keyboard highlight shows of a row.
TEST_F(GameMenuFixture, HighlightingARowShowsItsDetailsAndAnEmptyOneSaysSo) {
    OpenMenu();
    Choose(menu->item);
    EXPECT_EQ(menu->itemName->text, "Potion");
    EXPECT_EQ(menu->useButtonText->text, "Use");
    EXPECT_EQ(menu->itemSprite->color.a, 1);
    // The starting bag fills two rows, so row 2 is empty. Select moves the highlight without
    // pressing, and the icon is hidden through an alpha of 0.
    menu->itemButtonsB.at(2)->Select();
    EXPECT_EQ(menu->itemName->text, "Select an item!");
    EXPECT_EQ(menu->itemDescription->text, "No items!");
    EXPECT_EQ(menu->itemSprite->color.a, 0);
    EXPECT_EQ(menu->activeItem->itemName, "Potion") << "a highlight of nothing chooses nothing";
}

}  // namespace rpg::test
