/*
 * Tests trade in the shop and the way through its tabs, lists and prompts, on keys and on touch
 * controls. A sale or purchase must change gold and bags together, so the tests set both, act, and
 * read both back through the fixture's slot helpers. Some steps go through the buttons as a player
 * would; others call the shop's own methods to reach cases the menu does not offer. Tests that set
 * no gold rely on the 100 the game starts with.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/common/Sound.h"
#include "platform/Image.h"
#include "tests/game/menus/ShopFixture.h"

namespace rpg::test {

// Adds nothing to the fixture; it gives the tests on keys a suite apart from the touch suite,
// which changes the set-up.
class ShopTest : public ShopFixture {};

// One purchase, one unit, one price: gold changes only together with the unit it buys.
TEST_F(ShopTest, APurchaseChargesThePriceOnlyWithTheUnitItAdds) {
    Item* axe = engine->CreateObject("Throwing Axe")->AddComponent<Item>();
    axe->itemName = "Throwing Axe";
    // Both marks are set, so a single unit of the axe belongs in the item bag and in the equipment
    // bag.
    axe->item = axe->offense = true;
    axe->price = 40;
    // The loop below looks items up by name, so the axe has to be in the catalogue before the
    // first case needs it.
    game->existingItems.push_back(axe);
    // Potion costs 25, so 100 gold leaves 75 and 24 is one short. The axe costs 40 although it
    // fills a slot in two bags: starting from exactly 40, a charge for each bag would end at -40.
    // If either bag is full, neither may receive it and no gold may go.
    const struct {
        const char* what;
        int gold;
        std::string item;
        Slots items, equipment;
        int goldAfter;
        Slots itemsAfter, equipmentAfter;
        std::string notice;
    } cases[] = {
        {"exact gold buys", 25, "Potion", {}, {}, 0, {{"Potion", 1}}, {}, ""},
        {"one short buys nothing", 24, "Potion", {}, {}, 24, {}, {}, "Not enough gold!"},
        {"a held item stacks while a slot is free", 100, "Potion", {{"Potion", 2}}, {}, 75,
         {{"Potion", 3}}, {}, ""},
        {"a full bag refuses even the item it stacks", 100, "Potion", Full({{"Potion", 2}}), {},
         100, Full({{"Potion", 2}}), {}, "Your invontory is full!"},
        {"a full bag without the item refuses", 100, "Potion", Full({}), {}, 100, Full({}), {},
         "Your invontory is full!"},
        {"a weapon goes to the equipment bag, whatever the other holds", 100, "Bronze Sword",
         Full({}), {}, 0, Full({}), {{"Bronze Sword", 1}}, ""},
        {"a weapon needs a free equipment slot", 100, "Bronze Sword", {}, Full({}), 100, {},
         Full({}), "Your invontory is full!"},
        {"an item of both kinds is one unit in each bag for one price", 100, "Throwing Axe", {},
         {}, 60, {{"Throwing Axe", 1}}, {{"Throwing Axe", 1}}, ""},
        {"its price once, so gold never goes below zero", 40, "Throwing Axe", {}, {}, 0,
         {{"Throwing Axe", 1}}, {{"Throwing Axe", 1}}, ""},
        {"with one of its bags full it is refused whole", 100, "Throwing Axe", {}, Full({}), 100,
         {}, Full({}), "Your invontory is full!"},
    };
    OpenShop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(100);  // the last notice is gone
        // Gold and bags are written straight into the game state, so no case inherits the purchase
        // of the one before.
        game->currentGold = c.gold;
        SetBags(c.items, c.equipment);
        shop->SelectBuyItem(game->GetItemDetails(c.item));
        shop->BuyItem();
        EXPECT_EQ(game->currentGold, c.goldAfter);
        // No frame passes after the gold is set, so the calls above must rewrite the label
        // themselves, even when they refuse the purchase.
        EXPECT_EQ(shop->goldText->text, std::to_string(c.goldAfter) + "g");
        EXPECT_EQ(Items(), c.itemsAfter);
        EXPECT_EQ(Equipment(), c.equipmentAfter);
        // Notice gives an empty string while the notice is hidden, so a successful purchase must
        // not show one.
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_TRUE(menu->buyItemButton->IsInteractable()) << "a refusal does not lock Yes";
    }
}

TEST_F(ShopTest, ASalePaysOnlyForAUnitThatLeavesTheBag) {
    SetBags({{"Potion", 3}, {"Ether", 1}}, {});
    OpenShop();
    Choose(menu->sellItemButton);
    Choose(Ref<Button>(Row(shop->sellItemButtons, 0)));
    ASSERT_TRUE(IsShown(shop->sellPrompt));
    Choose(menu->yesButtonSell);
    // Potion costs 25 and sells for half, rounded down to 12, so 100 becomes 112.
    EXPECT_EQ(game->currentGold, 112);
    EXPECT_EQ(Items(), (Slots{{"Potion", 2}, {"Ether", 1}})) << "one of three leaves two";
    EXPECT_EQ(shop->sellItemName->text, "Potion") << "and keeps the details";
    EXPECT_TRUE(IsShown(shop->sellPrompt)) << "the prompt stays for the next unit";
    EXPECT_EQ(Selected(), "Prompt/Yes");

    Choose(menu->yesButtonSell);
    Choose(menu->yesButtonSell);
    // Two more units at 12 each bring 112 to 136.
    EXPECT_EQ(game->currentGold, 136);
    EXPECT_EQ(Items(), (Slots{{"Ether", 1}})) << "the last one takes its slot, Ether moves up";
    EXPECT_EQ(shop->sellItemName->text, "");
    EXPECT_EQ(shop->sellItemPrice->text, "");
    // Once the last unit is gone the choice is cleared as well; otherwise the next Yes would still
    // point at a Potion the bag no longer holds.
    EXPECT_EQ(shop->selectedItem.Get(), nullptr);
    EXPECT_EQ(shop->sellItemButtons[0]->itemName->text, "Ether - 30g") << "rebuilt at once";
    // Ether stood in row 1 until it moved up, so this row is now free and must not be pressable.
    EXPECT_FALSE(Row(shop->sellItemButtons, 1)->IsInteractable());

    Choose(menu->yesButtonSell);
    EXPECT_EQ(game->currentGold, 136) << "nothing chosen, nothing paid";
    EXPECT_EQ(Items(), (Slots{{"Ether", 1}}));

    // A unit no longer in the bag pays nothing either.
    shop->selectedItem = game->GetItemDetails("Antidote");
    // Called directly with an item that the catalogue knows but the bag does not hold, a choice
    // the sell list would not offer.
    shop->SellItem();
    EXPECT_EQ(game->currentGold, 136);
}

// The story's items stay in the bag: choosing one says why instead of offering a price, and a
// sale of one, by keys or by a touch prompt left up, pays nothing and takes nothing.
TEST_F(ShopTest, KeyItemsAreNotForSale) {
    SetBags({{"Old Key", 1}, {"Fish", 1}, {"Potion", 1}}, {});
    OpenShop();
    Choose(menu->sellItemButton);
    EXPECT_EQ(shop->sellItemButtons[0]->itemName->text, "Old Key") << "no price to read";
    EXPECT_EQ(shop->sellItemButtons[2]->itemName->text, "Potion - 12g");
    // Rows 0 and 1 are the Old Key and the Fish.
    for (size_t row : {0u, 1u}) {
        Choose(Ref<Button>(Row(shop->sellItemButtons, row)));
        EXPECT_FALSE(IsShown(shop->sellPrompt)) << "row " << row;
        EXPECT_EQ(shop->sellItemPrice->text, "Not for sale") << "row " << row;
        EXPECT_EQ(Notice(), "You will need that. It is not for sale.") << "row " << row;
        // Tries the sale although no prompt is open. The gold and bag checks after the loop then
        // cover both rows at once.
        shop->SellItem();
    }
    EXPECT_EQ(game->currentGold, 100);
    EXPECT_EQ(Items(), (Slots{{"Old Key", 1}, {"Fish", 1}, {"Potion", 1}}));
    Choose(Ref<Button>(Row(shop->sellItemButtons, 2)));
    Choose(menu->yesButtonSell);
    EXPECT_EQ(Items(), (Slots{{"Old Key", 1}, {"Fish", 1}})) << "other items still sell";
}

TEST_F(ShopTest, TheListsAndPromptsReadTheirPricesAndTheOpenTabIsHighlighted) {
    SetBags({{"Potion", 2}}, {{"Bronze Sword", 1}});
    OpenShop();
    EXPECT_EQ(shop->goldText->text, "100g");
    // The table points to the shop's own lists of rows, so each round reads them as they stand
    // after the tab is opened. The alpha differs by tab: the item tab's highlight is half
    // transparent, the other two are opaque.
    const struct {
        Ref<Button> tab;
        std::vector<Ref<ItemButton>>* rows;
        std::string first, amount;
        Ref<Text> price;
        std::string priceText;
        float alpha;
    } tabs[] = {
        {menu->buyButton, &shop->buyItemButtons, "Potion - 25g", "", shop->buyItemPrice,
         "Buy for 25g?", 1},
        {menu->sellItemButton, &shop->sellItemButtons, "Potion - 12g", "2", shop->sellItemPrice,
         "Sell for 12g?", 0.5f},
        {menu->sellEquipItemButton, &shop->sellEquipItemButtons, "Bronze Sword - 50g", "1",
         shop->sellEquipItemPrice, "Sell for 50g?", 1},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab->Owner().Name());
        // The tabs are locked while a list shows. The cancel at the end of a round closes only the
        // prompt, so this one closes the list and frees the tabs. In the first round no list is
        // open and it leaves the shop as it is.
        Press("RPGCancelPC");
        Choose(t.tab);
        ItemButton& first = *t.rows->at(0);
        EXPECT_EQ(first.itemName->text, t.first);
        EXPECT_EQ(first.itemAmount->text, t.amount);
        Press("RPGConfirmPC");  // the first entry is selected: its prompt
        EXPECT_EQ(t.price->text, t.priceText);
        // All three tabs are compared each time, so a highlight left over from an earlier tab
        // would fail.
        for (const auto& other : tabs) {
            Color color = other.tab->Owner().GetComponent<Image>()->color;
            Color expected = other.tab == t.tab ? Color{34 / 255.0f, 59 / 255.0f, 84 / 255.0f,
                                                        other.alpha}
                                                : Color{1, 1, 1, 1};
            // The expected parts are fractions of 255 held as floats, so they are compared within
            // a small tolerance.
            EXPECT_NEAR(color.r, expected.r, 1e-4f);
            EXPECT_NEAR(color.g, expected.g, 1e-4f);
            EXPECT_NEAR(color.b, expected.b, 1e-4f);
            EXPECT_NEAR(color.a, expected.a, 1e-4f);
        }
        Press("RPGCancelPC");
    }
    // The keeper has six goods in rows 0 to 5, so row 6 is the first free one.
    EXPECT_EQ(shop->buyItemButtons[6]->itemName->text, "") << "a free entry reads nothing";
    EXPECT_FALSE(shop->buyItemButtonsB[6]->IsInteractable());
}

// On the keys each cancel steps back once, from a prompt to its list and from a list to the tabs,
// with the selection on one button after every step; only the Leave button leaves.
TEST_F(ShopTest, OnTheKeysCancelStepsBackAndOnlyLeaveLeaves) {
    OpenShop();
    EXPECT_TRUE(game->shopActive);
    EXPECT_EQ(Selected(), "Tabs/Buy");
    EXPECT_FALSE(menu->touchController->ActiveSelf());
    Press("RPGConfirmPC");
    EXPECT_EQ(Selected(), "List/Row0");
    EXPECT_EQ(shop->buyItemName->text, "Potion");
    EXPECT_FALSE(menu->sellItemButton->IsInteractable()) << "the tabs wait while a list shows";
    EXPECT_FALSE(menu->exitShopButton->IsInteractable());
    Press("RPGConfirmPC");
    EXPECT_TRUE(IsShown(shop->buyPrompt));
    EXPECT_EQ(Selected(), "Prompt/Yes");

    Silence();
    Press("RPGCancelPC");
    EXPECT_TRUE(Playing(Sounds::Refused));
    EXPECT_FALSE(IsShown(shop->buyPrompt));
    EXPECT_TRUE(IsShown(shop->buyMenu));
    EXPECT_EQ(Selected(), "List/Row0");
    Press("RPGCancelPC");
    EXPECT_FALSE(IsShown(shop->buyMenu));
    EXPECT_TRUE(menu->sellItemButton->IsInteractable());
    // The selection lands on Leave, not on the tab that was open, so the next cancel is pressed
    // with Leave selected and must still not count as pressing it.
    EXPECT_EQ(Selected(), "Tabs/Leave");
    Press("RPGCancelPC");
    EXPECT_TRUE(IsShown(shop->shopMenu)) << "cancel never leaves the shop";
    EXPECT_TRUE(game->shopActive);
    EXPECT_TRUE(GoodBye().empty());

    // A purchase on the keys closes its prompt.
    Choose(menu->buyButton);
    // Opening the tab selects its first entry, Potion, so this confirm raises the prompt for it
    // and the Yes below spends 25 of the 100 gold.
    Press("RPGConfirmPC");
    Choose(menu->yesButtonBuy);
    EXPECT_EQ(game->currentGold, 75);
    EXPECT_FALSE(IsShown(shop->buyPrompt));
    EXPECT_EQ(Selected(), "List/Row0");
    // Closes the list first, because the Leave button is locked while a list shows.
    Press("RPGCancelPC");

    Choose(menu->exitShopButton);
    EXPECT_FALSE(IsShown(shop->shopMenu));
    EXPECT_FALSE(game->shopActive);
    EXPECT_EQ(GoodBye(), std::vector<std::string>{"Come again!"}) << "handed back to the keeper";
    // The dialog box must drop its shop mark too, not only show the closing line.
    EXPECT_FALSE(DialogManager::instance->isShop);
}

// On touch controls the buy and sell prompts show as soon as their list opens, without a No
// button, nothing is selected and the tabs stay usable; a tap chooses an entry.
class ShopTouchTest : public ShopFixture {
  protected:
    void SetUp() override {
        // Set before the base set-up runs, so that the menu and shop are prepared with touch
        // controls already on.
        mobile = true;
        ShopFixture::SetUp();
    }
};

TEST_F(ShopTouchTest, PromptsStayUpAndTheTabsStayUsable) {
    SetBags({{"Potion", 2}}, {{"Bronze Sword", 1}});
    OpenShop();
    EXPECT_EQ(Selected(), "nothing");
    Choose(menu->buyButton);
    EXPECT_TRUE(IsShown(shop->buyPrompt));
    EXPECT_FALSE(IsShown(shop->noBuyItemButton));
    EXPECT_EQ(shop->buyItemPrice->text, "Buy for 25g?") << "the first entry's, as Yes would buy";
    EXPECT_EQ(Selected(), "nothing");
    EXPECT_TRUE(menu->sellItemButton->IsInteractable());

    // Row 5 is the sixth of the goods, Leather Armor at 80, which takes 100 gold down to 20.
    Choose(Ref<Button>(shop->buyItemButtonsB.at(5)));
    EXPECT_EQ(shop->buyItemName->text, "Leather Armor");
    Choose(menu->yesButtonBuy);
    EXPECT_EQ(game->currentGold, 20);
    EXPECT_EQ(Equipment(), (Slots{{"Bronze Sword", 1}, {"Leather Armor", 1}}));
    EXPECT_TRUE(IsShown(shop->buyPrompt)) << "the prompt stays up";

    // Switches straight from one tab to another without a cancel, so opening a list must itself
    // close the one before.
    Choose(menu->sellItemButton);
    EXPECT_FALSE(IsShown(shop->buyMenu));
    EXPECT_TRUE(IsShown(shop->sellPrompt));
    EXPECT_EQ(shop->sellItemName->text, "Potion");
    Choose(menu->yesButtonSell);
    // The Potion pays 12 on top of the 20 left after the armour.
    EXPECT_EQ(game->currentGold, 32);

    Choose(menu->sellEquipItemButton);
    EXPECT_FALSE(IsShown(shop->sellEquipItemsPrompt)) << "the equipment's prompt waits for a tap";
    // The sword keeps row 0, so row 1 is the armour bought a moment ago. It sells for half of its
    // 80, and 32 becomes 72.
    Choose(Ref<Button>(Row(shop->sellEquipItemButtons, 1)));
    EXPECT_TRUE(IsShown(shop->sellEquipItemsPrompt));
    EXPECT_FALSE(IsShown(shop->noSellEquipItemButton));
    Choose(menu->yesButtonSellEqipItem);
    EXPECT_EQ(game->currentGold, 72);
    EXPECT_EQ(Equipment(), (Slots{{"Bronze Sword", 1}}));

    Choose(menu->exitShopButton);
    EXPECT_EQ(GoodBye(), std::vector<std::string>{"Come again!"});
    // The shop is left with the equipment list still open, so leaving has to close that list as
    // well.
    EXPECT_FALSE(IsShown(shop->sellEquipItemsMenu));
}

// On a touch screen the sell prompt is up from the start, on the first entry: a key item there
// reads as not for sale, and Yes says why and keeps it.
TEST_F(ShopTouchTest, AKeyItemUnderTheStandingPromptStaysInTheBag) {
    SetBags({{"Old Key", 1}}, {});
    OpenShop();
    Choose(menu->sellItemButton);
    ASSERT_TRUE(IsShown(shop->sellPrompt));
    EXPECT_EQ(shop->sellItemPrice->text, "Not for sale");
    // No entry has been tapped; Yes acts on the first one, which the open list already chose.
    Choose(menu->yesButtonSell);
    EXPECT_EQ(Notice(), "You will need that. It is not for sale.");
    EXPECT_EQ(Items(), (Slots{{"Old Key", 1}}));
    EXPECT_EQ(game->currentGold, 100);
}

}  // namespace rpg::test
