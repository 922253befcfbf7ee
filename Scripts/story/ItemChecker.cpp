/*
 * Polls the game state's itemsHeld each frame until the wanted item turns up, then latches gotItem
 * and fires the available hook from then on without searching.
 */
#include "Scripts/story/ItemChecker.h"

#include "Scripts/common/FoundItemNotice.h"
#include "Scripts/state/BagEntries.h"
#include "Scripts/state/GameManager.h"

namespace rpg {

RPG_COMPONENT(ItemChecker);

void ItemChecker::Describe(ClassBuilder<ItemChecker>& c) {
    c.Field("itemToCheck", &ItemChecker::itemToCheck)
        .Field("removeItemIfPresent", &ItemChecker::removeItemIfPresent)
        .Field("gotItem", &ItemChecker::gotItem)
        .Field("itemMissing", &ItemChecker::itemMissing)
        .Field("itemAvailable", &ItemChecker::itemAvailable);
}

void ItemChecker::OnUpdate() {
    // gotItem is tested first, so the search, and the removal inside it, does not run again after
    // a find.
    if (gotItem || FindItem())
        itemAvailable.Invoke();
    else
        itemMissing.Invoke();
}

// Only the consumables bag is searched.
bool ItemChecker::FindItem() {
    GameManager* game = GameManager::instance;
    const Item* wanted = itemToCheck;
    if (!game || !wanted) return false;
    std::vector<std::string>& names = game->itemsHeld;
    for (size_t slot = 0; slot < names.size(); ++slot) {
        if (names[slot] != wanted->itemName) continue;
        gotItem = true;
        if (removeItemIfPresent) {
            // names is the live bag list, so the text is composed before RemoveEntry changes it.
            FoundItemNotice::SetText("You gave " + names[slot] + "!");
            StartSequence(FoundItemNotice::Show());
            RemoveEntry(names, game->numberOfItems, slot);
        }
        // Leaving here keeps the loop from running on over a list that was just changed.
        return true;
    }
    return false;
}

}  // namespace rpg
