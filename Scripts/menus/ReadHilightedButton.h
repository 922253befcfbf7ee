#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// What highlighting one entry of an item or skill list shows: when the keyboard and pad
// selection lands on the entry, its screen shows the details of the entry's slot.
class ReadHilightedButton : public Component {
  public:
    int32_t buttonValue = 0;  // the slot, or the skill entry's index in its list

    void OnSelect() override;

    static void Describe(ClassBuilder<ReadHilightedButton>& c);
};

}  // namespace rpg
