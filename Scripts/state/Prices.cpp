/*
 * Decides whether a shop may sell one unit, testing gold, then the item's kind, then room, so the
 * first obstacle met is the answer.
 */
#include "Scripts/state/Prices.h"

#include "Scripts/state/BagEntries.h"

namespace rpg::Prices {

namespace {

bool Full(const std::vector<std::string>& bag) {
    // A bag without slots is full too, since 0 >= 0 holds.
    return size_t(OccupiedSlots(bag)) >= bag.size();
}

}  // namespace

Purchase Check(int gold, const Item& item, const std::vector<std::string>& itemsHeld,
               const std::vector<std::string>& equipItemsHeld) {
    if (gold < item.price) return Purchase::NotEnoughGold;
    bool consumable = IsConsumable(item), equipment = IsEquipment(item);
    if (!consumable && !equipment) return Purchase::NoBag;
    if ((consumable && Full(itemsHeld)) || (equipment && Full(equipItemsHeld)))
        return Purchase::BagFull;
    return Purchase::Allowed;
}

}  // namespace rpg::Prices
