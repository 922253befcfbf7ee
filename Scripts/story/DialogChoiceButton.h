#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Sits on each generated choice button; its click picks the choice at `index`.
class DialogChoiceButton : public Component {
  public:
    int32_t index = 0;  // position of the choice in the starter's list

    void Press();

    static void Describe(ClassBuilder<DialogChoiceButton>& c);
};

}  // namespace rpg
