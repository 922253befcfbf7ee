#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// On a load panel whose children are the slot buttons in slot order (child 0 the auto-save):
// only the buttons of slots that can be loaded are usable, and the first of them is selected
// (unless the game is played by touch).
// Buttons past maxSaveSlots are never usable.
class SaveSlotManager : public Component {
  public:
    int maxSaveSlots = 5;

    void OnStart() override;
    void UpdateSaveSlotButtons();

    static void Describe(ClassBuilder<SaveSlotManager>& c);
};

}  // namespace rpg
