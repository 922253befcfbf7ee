#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Marks the save menu's overwrite confirmation panel.
class SavePrompt : public Component {
  public:
    int currentSlotId = 0;  // not used by the game

    static void Describe(ClassBuilder<SavePrompt>& c);
};

}  // namespace rpg
