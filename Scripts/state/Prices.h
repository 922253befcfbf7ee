#pragma once

#include <string>
#include <vector>

#include "Scripts/state/Item.h"

namespace rpg {

// What a shop may do with one unit of an item. Gold is charged only together with the unit it
// buys and paid only for a unit that leaves the bag, so no purchase or sale makes or loses gold.
enum class Purchase { Allowed, NotEnoughGold, BagFull, NoBag };

namespace Prices {

// Buying one unit at the item's price with `gold`: a bag counts as full when every slot holds a
// name, even one that already stacks the item; an item of both kinds is one unit in each bag,
// so both need room, for one price. NoBag for an item of neither kind, which no bag takes.
Purchase Check(int gold, const Item& item, const std::vector<std::string>& itemsHeld,
               const std::vector<std::string>& equipItemsHeld);

}  // namespace Prices

}  // namespace rpg
