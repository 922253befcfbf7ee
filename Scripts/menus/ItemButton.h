#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// What pressing one entry of an item list does (its button's click calls Press). The list's
// screen fills the labels and the slot the entry stands for.
class ItemButton : public Component {
  public:
    Ref<Text> itemName;       // the entry's text
    Ref<Text> itemAmount;     // the count
    int32_t buttonValue = 0;  // the slot the entry stands for

    void Press();

    static void Describe(ClassBuilder<ItemButton>& c);
};

}  // namespace rpg
