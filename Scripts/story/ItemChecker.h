#pragma once

#include "Scripts/state/Item.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// Looks every frame whether the consumables bag holds an item (a key at a locked door) and runs
// itemAvailable or itemMissing, exactly one of them each frame. Once the item has been found it
// counts as found for good, even if it is gone again; with removeItemIfPresent the whole stack
// is taken the first time.
class ItemChecker : public Component {
  public:
    Ref<Item> itemToCheck;
    bool removeItemIfPresent = false;
    bool gotItem = false;  // may be preset in the scene data
    Hook itemMissing;
    Hook itemAvailable;

    void OnUpdate() override;

    static void Describe(ClassBuilder<ItemChecker>& c);

  private:
    bool FindItem();
};

}  // namespace rpg
