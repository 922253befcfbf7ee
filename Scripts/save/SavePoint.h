#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// A save crystal's trigger area: confirm while the player stands in it opens the save menu, and
// closing the menu arms it again while the player stays.
class SavePoint : public Component {
  public:
    bool canOpen = false;  // a confirm press may open the save menu
    bool closed = false;   // the player is inside

    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<SavePoint>& c);
};

}  // namespace rpg
