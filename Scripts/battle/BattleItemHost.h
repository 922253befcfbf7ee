#pragma once

#include "Scripts/battle/BattleCharacter.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace rpg {

// What an item used in battle needs from the running battle. The battle screen derives from it
// and publishes itself as `current` when it starts.
class BattleItemHost : public Component {
  public:
    static inline Ref<BattleItemHost> current;

    // The battler at that index of the battle's active battlers, or nullptr.
    virtual BattleCharacter* ItemTarget(int index) = 0;
    // Raises the battle's `usable` mark and refreshes its status display and state
    // (UpdateCharacterStatus, UpdateBattle), before the item changes any value.
    virtual void ItemTakesEffect() = 0;
    // After a unit was used up: closes the item target choice, hides the item menu and shows
    // the battle menu again.
    virtual void ItemUsedUp() = 0;
};

}  // namespace rpg
