#pragma once

#include <cstdint>

#include "Scripts/menus/PartyManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// On each party slot button of the game menu: its press is the first or the second pick.
class PartyManagerButton : public Component {
  public:
    int32_t buttonValue = 0;  // the slot: 1 to 3 active, 4 and up reserve
    Ref<PartyManager> partyManager;

    void ReadPartyManagerButton();

    static void Describe(ClassBuilder<PartyManagerButton>& c);
};

}  // namespace rpg
