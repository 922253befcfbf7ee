#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"

namespace rpg {

// The party window of the game menu: the player picks one party slot and then another, and the
// two members exchange places, in the roster and in the battle's templates alike. A reserve
// member picked with an active one joins the active party and the active one waits in reserve.
// Slots 1 to 3 are the active slots, 4 and up the reserve slots, as the menu shows them.
class PartyManager : public Component {
  public:
    int32_t selectedIndex = 0;  // slot of the first pick; 0 for none
    int32_t swapIndex = 0;      // slot of the second pick
    bool selected = false;      // a first pick waits for its partner

    // Tints the first pick's portrait green.
    void SelectPartyMember();
    // Exchanges the two picks and opens the menu again on the new order.
    void SwapPartyMember();
    // Both lists keep the roster's order, so they exchange the same two entries.
    template <class T>
    static void SwapCharacterStatus(std::vector<T>& list, int indexA, int indexB) {
        if (indexA >= 0 && indexB >= 0 && size_t(indexA) < list.size() &&
            size_t(indexB) < list.size())
            std::swap(list[size_t(indexA)], list[size_t(indexB)]);
    }
    template <class T>
    static void SwapCharacterPrefab(std::vector<T>& list, int indexA, int indexB) {
        SwapCharacterStatus(list, indexA, indexB);
    }
    Sequence RestartMenuCo();

    static void Describe(ClassBuilder<PartyManager>& c);
};

}  // namespace rpg
