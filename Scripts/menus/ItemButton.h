#pragma once

#include <cstdint>
#include <string>

#include "Scripts/menus/ItemList.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// What pressing one row of an item list does (its button's click calls Press). The screen that
// fills the list says which list the row belongs to and which slot it stands for, and hears of
// the press through ItemListScreen.
class ItemButton : public Component {
  public:
    Ref<Text> itemName;       // the row's text
    Ref<Text> itemAmount;     // the count
    int32_t buttonValue = 0;  // the slot the row stands for
    ItemList list = ItemList::None;

    // Called by the screen that fills the list: the row's purpose, slot and texts.
    void Show(ItemList ofList, int slot, const std::string& name, const std::string& amount);
    void Press();

    static void Describe(ClassBuilder<ItemButton>& c);
};

}  // namespace rpg
