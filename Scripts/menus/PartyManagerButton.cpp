/*
 * Turns a press on a party slot into one half of a swap: the shared PartyManager's selected flag
 * decides whether the slot is stored as the first pick or as the partner that sets off the
 * exchange.
 */
#include "Scripts/menus/PartyManagerButton.h"

namespace rpg {

RPG_COMPONENT(PartyManagerButton);

void PartyManagerButton::Describe(ClassBuilder<PartyManagerButton>& c) {
    c.Field("buttonValue", &PartyManagerButton::buttonValue)
        .Field("partyManager", &PartyManagerButton::partyManager);
    c.Operation("ReadPartyManagerButton", &PartyManagerButton::ReadPartyManagerButton);
}

void PartyManagerButton::ReadPartyManagerButton() {
    PartyManager* party = partyManager;
    if (!party) return;
    if (party->selected) {
        party->swapIndex = buttonValue;
        party->SwapPartyMember();
    } else {
        party->selectedIndex = buttonValue;
        party->SelectPartyMember();
    }
}

}  // namespace rpg
