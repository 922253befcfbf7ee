/*
 * Maps each kind of list to the names behind its rows and to the texts for an empty one. SlotAt
 * builds on Slots and then asks the GameManager for the catalogue entry; a missing bag, a slot
 * past the end and a blank name all come out as empty.
 */
#include "Scripts/menus/ItemList.h"

#include "Scripts/menus/Shop.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"

namespace rpg::ItemLists {

bool OfSkills(ItemList list) {
    return list == ItemList::MenuSkills || list == ItemList::BattleSkills;
}

// Points at the owner's own vector, not a copy, so the result follows later changes and must not
// outlive the GameManager or Shop.
const std::vector<std::string>* Slots(ItemList list) {
    const GameManager* game = GameManager::instance;
    switch (list) {
        case ItemList::MenuItems:
        case ItemList::ShopSellItems:
        case ItemList::BattleItems:
            return game ? &game->itemsHeld : nullptr;
        case ItemList::MenuEquipment:
        case ItemList::ShopSellEquipment:
            return game ? &game->equipItemsHeld : nullptr;
        case ItemList::ShopBuy: {
            const Shop* shop = Shop::instance;
            return shop ? &shop->itemsForSale : nullptr;
        }
        // Listed by name instead of under a default, so a compiler can warn when a new list is not
        // handled.
        case ItemList::None:
        case ItemList::MenuSkills:
        case ItemList::BattleSkills:
            break;
    }
    return nullptr;
}

HeldSlot SlotAt(ItemList list, int slot) {
    const std::vector<std::string>* slots = Slots(list);
    std::string name = slots ? EntryOrNone(*slots, slot) : std::string();
    if (name.empty()) return {};
    const GameManager* game = GameManager::instance;
    // The slot counts as held even when the lookup gives null: an unknown name still occupies it.
    return {true, game ? game->GetItemDetails(name) : nullptr};
}

EmptySlotText EmptySlotShown(ItemList list) {
    switch (list) {
        case ItemList::MenuItems:
            return {"Select an item!", "No items!"};
        case ItemList::MenuEquipment:
            return {"Select an item!", "No equipment!"};
        case ItemList::ShopBuy:
            return {"Select an item!", "", false};
        case ItemList::ShopSellItems:
            return {"No items to sell!", ""};
        case ItemList::ShopSellEquipment:
            return {"No equipment to sell!", ""};
        case ItemList::BattleItems:
            return {"No items!", ""};
        case ItemList::None:
        case ItemList::MenuSkills:
        case ItemList::BattleSkills:
            break;
    }
    return {"", "", false};
}

}  // namespace rpg::ItemLists
