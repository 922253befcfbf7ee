/*
 * Checks how a list row turns a highlight or a press into a call on the screen above it.
 * NotingScreen sits at the top of a small object tree and writes each call it receives as one line
 * of text, while a row two levels down carries the highlight, item and skill components. The
 * helpers point the row at a list and slot, trigger it and return what the screen heard. What a
 * slot holds comes from the bags and goods filled in SetUp, so one row serves every list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/battle/SelectSkill.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/ItemListScreen.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "tests/game/GameFixture.h"

namespace rpg::test {

namespace {

// A screen that notes what its rows tell it.
class NotingScreen : public Component, public ItemListScreen {
  public:
    // Keeps the calls in order. Tests compare the whole vector, so a repeated or extra call fails
    // as surely as a missing one.
    std::vector<std::string> heard;

    // The item may be null: a name in the bag that the catalogue lacks still counts as a filled
    // slot and does not go through the empty-slot call.
    void ItemHighlighted(ItemList list, int slot, Item* item) override {
        Note("shows", list, slot, item ? item->itemName : "an unknown item");
    }
    // Joins the parts with bars so that one string checks them all: the name "No items!", an empty
    // description and a hidden picture give "No items!||no picture".
    void EmptySlotHighlighted(ItemList list, int slot, const EmptySlotText& shown) override {
        Note("reads", list, slot,
             shown.name + "|" + shown.description + (shown.hidesPicture ? "|no picture" : ""));
    }
    void ItemPressed(ItemList list, int slot, Item* item) override {
        Note("presses", list, slot, item ? item->itemName : "an unknown item");
    }
    void EmptySlotPressed(ItemList list, int slot) override {
        Note("presses", list, slot, "empty");
    }
    void SkillHighlighted(ItemList list, int slot) override { Note("shows", list, slot, "skill"); }
    void SkillPressed(SelectSkill& entry) override { heard.push_back("casts " + entry.skill); }

    static void Describe(ClassBuilder<NotingScreen>&) {}

  private:
    void Note(const char* what, ItemList list, int slot, const std::string& detail) {
        // The enum's value is the index into its table of names, which lets the expected texts
        // spell the list out.
        heard.push_back(std::string(what) + " " +
                        std::string(EnumNames<ItemList>::values[size_t(list)]) + " " +
                        std::to_string(slot) + ": " + detail);
    }
};

RPG_COMPONENT(NotingScreen);

}  // namespace

// Rows under a screen: the bags hold Potion, an item the catalogue does not know and an empty
// slot, and Bronze Sword; the keeper sells Ether.
class ItemListRowsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        SceneObject* screenObject = engine->CreateObject("Screen");
        screen = screenObject->AddComponent<NotingScreen>();
        SceneObject* row = engine->CreateObject("Row", engine->CreateObject("Panel", screenObject));
        highlight = row->AddComponent<ReadHilightedButton>();
        press = row->AddComponent<ItemButton>();
        skill = row->AddComponent<SelectSkill>();
        SetBag({{"Potion", 2}, {"Relic", 1}, {"", 0}}, {{"Bronze Sword", 1}, {"", 0}, {"", 0}});
        shop->itemsForSale = {"Ether", ""};
        // Begin comes last, once the tree and the contents of the slots are in place.
        Begin();
    }

    // The notes are cleared after Show and before OnSelect, so the result holds only what the
    // selection itself causes.
    std::vector<std::string> Highlight(ItemList list, int slot) {
        highlight->Show(list, slot);
        screen->heard.clear();
        highlight->OnSelect();
        return screen->heard;
    }
    // Works like Highlight, for a press. The row is given blank texts, so an item name in the
    // result must come from the slot and not from the row's label.
    std::vector<std::string> Press(ItemList list, int slot) {
        press->Show(list, slot, "", "");
        screen->heard.clear();
        press->Press();
        return screen->heard;
    }

    NotingScreen* screen = nullptr;
    ReadHilightedButton* highlight = nullptr;
    ItemButton* press = nullptr;
    SelectSkill* skill = nullptr;
};

using Heard = std::vector<std::string>;

TEST_F(ItemListRowsTest, AHighlightShowsTheSlotOfTheRowsOwnListOrWhatAnEmptyOneReadsThere) {
    // The same empty slot reads differently by list: slot 2 of the item bag says "No items!" in
    // the menu and "No items to sell!" in the shop. Slot 7, which SetUp does not fill, reads like
    // slot 2. An empty entry among the goods is the one that keeps its picture, and the skill
    // lists pass on the slot number without looking into a bag.
    const struct {
        ItemList list;
        int slot;
        const char* heard;  // "" when the screen hears nothing
    } cases[] = {
        {ItemList::MenuItems, 0, "shows MenuItems 0: Potion"},
        {ItemList::MenuItems, 1, "shows MenuItems 1: an unknown item"},
        {ItemList::MenuItems, 2, "reads MenuItems 2: Select an item!|No items!|no picture"},
        {ItemList::MenuItems, 7, "reads MenuItems 7: Select an item!|No items!|no picture"},
        {ItemList::MenuEquipment, 0, "shows MenuEquipment 0: Bronze Sword"},
        {ItemList::MenuEquipment, 1,
         "reads MenuEquipment 1: Select an item!|No equipment!|no picture"},
        {ItemList::ShopBuy, 0, "shows ShopBuy 0: Ether"},
        {ItemList::ShopBuy, 1, "reads ShopBuy 1: Select an item!|"},
        {ItemList::ShopSellItems, 0, "shows ShopSellItems 0: Potion"},
        {ItemList::ShopSellItems, 2, "reads ShopSellItems 2: No items to sell!||no picture"},
        {ItemList::ShopSellEquipment, 0, "shows ShopSellEquipment 0: Bronze Sword"},
        {ItemList::ShopSellEquipment, 2,
         "reads ShopSellEquipment 2: No equipment to sell!||no picture"},
        {ItemList::BattleItems, 0, "shows BattleItems 0: Potion"},
        {ItemList::BattleItems, 2, "reads BattleItems 2: No items!||no picture"},
        {ItemList::MenuSkills, 3, "shows MenuSkills 3: skill"},
        {ItemList::BattleSkills, 1, "shows BattleSkills 1: skill"},
        {ItemList::None, 0, ""},
    };
    for (const auto& c : cases) {
        // An empty text stands for no call at all, so it becomes an empty vector rather than a
        // vector with one empty string.
        Heard expected = *c.heard ? Heard{c.heard} : Heard{};
        EXPECT_EQ(Highlight(c.list, c.slot), expected) << c.heard;
    }
    // Checked once after the loop, so it proves that the event was logged at least once, not once
    // for each row.
    EXPECT_TRUE(log.Contains(Log::Level::Info, "<color=red>Event:</color> Completed selection."));
}

TEST_F(ItemListRowsTest, APressTellsTheScreenWhetherTheSlotHoldsAnItem) {
    EXPECT_EQ(Press(ItemList::MenuItems, 0), Heard{"presses MenuItems 0: Potion"});
    EXPECT_EQ(Press(ItemList::MenuItems, 2), Heard{"presses MenuItems 2: empty"});
    EXPECT_EQ(Press(ItemList::MenuEquipment, 0), Heard{"presses MenuEquipment 0: Bronze Sword"});
    EXPECT_EQ(Press(ItemList::ShopBuy, 1), Heard{"presses ShopBuy 1: empty"});
    EXPECT_EQ(Press(ItemList::BattleItems, 1), Heard{"presses BattleItems 1: an unknown item"});
    EXPECT_EQ(Press(ItemList::None, 0), Heard{}) << "a row no screen has filled yet";
    skill->skill = "Heal";
    // The skill entry is pressed without the Press helper, so the notes of the last item press are
    // cleared by hand.
    screen->heard.clear();
    skill->Press();
    EXPECT_EQ(screen->heard, Heard{"casts Heal"});
}

TEST_F(ItemListRowsTest, ARowOutsideAnyScreenStaysQuiet) {
    // Created without a parent, so there is no screen above it to find. The fixture's screen still
    // exists elsewhere in the scene and must hear nothing.
    SceneObject* loose = engine->CreateObject("Loose Row");
    auto* row = loose->AddComponent<ReadHilightedButton>();
    row->Show(ItemList::MenuItems, 0);
    row->OnSelect();
    // This button is pressed without a Show before it, so it has been given neither a list nor a
    // slot.
    loose->AddComponent<ItemButton>()->Press();
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
    EXPECT_TRUE(screen->heard.empty());
}

}  // namespace rpg::test
