#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"

namespace rpg {

// The list a row of ItemButton and ReadHilightedButton belongs to. The screen that fills a list
// tells its rows, so that a row never guesses its purpose from whichever windows are shown.
enum class ItemList {
    None,
    MenuItems,          // the game menu's item window, over the consumables bag
    MenuEquipment,      // the game menu's equipment window, over the equipment bag
    MenuSkills,         // the game menu's skill list
    ShopBuy,            // the shop's goods
    ShopSellItems,      // the shop's sell list over the consumables bag
    ShopSellEquipment,  // the shop's sell list over the equipment bag
    BattleItems,        // the battle's item list, over the consumables bag
    BattleSkills,       // the battle's skill list
};

template <>
struct EnumNames<ItemList> {
    static constexpr const char* name = "item list";
    static constexpr std::string_view values[] = {
        "None",          "MenuItems",         "MenuEquipment", "MenuSkills",  "ShopBuy",
        "ShopSellItems", "ShopSellEquipment", "BattleItems",   "BattleSkills"};
};

// What the details of a list read while an empty row is highlighted.
struct EmptySlotText {
    std::string name;
    std::string description;
    bool hidesPicture = true;  // false: the picture keeps what it showed
    bool operator==(const EmptySlotText&) const = default;
};

class Item;

// What the slot behind a row holds: nothing, or a name with its catalogue entry.
struct HeldSlot {
    bool held = false;
    Item* item = nullptr;  // nullptr for a name the catalogue does not know
};

namespace ItemLists {
// The rows of the list stand for skills rather than for the slots of a bag or the goods.
bool OfSkills(ItemList list);
// The item names behind the rows: the bag or the shop's goods; nullptr for a skill list, or
// when the game state or the shop is missing.
const std::vector<std::string>* Slots(ItemList list);
// Slot `slot` of the list's bag or goods; a slot past their end is empty.
HeldSlot SlotAt(ItemList list, int slot);
// What highlighting an empty row of the list shows.
EmptySlotText EmptySlotShown(ItemList list);
}  // namespace ItemLists

}  // namespace rpg
