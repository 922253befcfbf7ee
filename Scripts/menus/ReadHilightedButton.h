#pragma once

#include <cstdint>

#include "Scripts/menus/ItemList.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// What highlighting one row of an item or skill list shows: when the keyboard and pad selection
// lands on the row, the screen that owns the list shows the details of the row's slot, or what
// an empty slot reads in that list.
class ReadHilightedButton : public Component {
  public:
    int32_t buttonValue = 0;  // the slot, or the skill entry's index in its list
    ItemList list = ItemList::None;

    // Called by the screen that fills the list.
    void Show(ItemList ofList, int slot);
    void OnSelect() override;

    static void Describe(ClassBuilder<ReadHilightedButton>& c);
};

}  // namespace rpg
