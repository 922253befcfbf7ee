#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/state/Item.h"

namespace rpg {

// Rules on the two bags (parallel lists of names and amounts, "" for a free place) that givers,
// takers and chests share.

// A battle status item lives in the consumables bag like any consumable, so it is added, used,
// sold and found in chests there even without the consumable mark.
inline bool IsConsumable(const Item& item) {
    return item.item || item.battleStatusModifier;
}
inline bool IsEquipment(const Item& item) {
    return item.offense || item.defense;
}

// The places of a bag that hold something.
inline int32_t OccupiedSlots(const std::vector<std::string>& names) {
    int32_t count = 0;
    for (const std::string& name : names)
        if (!name.empty()) ++count;
    return count;
}

// The units of that name in a bag, over every slot that holds it.
inline int UnitsOf(const std::vector<std::string>& names, const std::vector<int>& amounts,
                   const std::string& name) {
    int units = 0;
    if (name.empty()) return units;
    for (size_t i = 0; i < names.size() && i < amounts.size(); ++i)
        if (names[i] == name) units += amounts[i];
    return units;
}

// Takes the entry away whatever its count; the later entries move up with their counts.
inline void RemoveEntry(std::vector<std::string>& names, std::vector<int>& amounts, size_t slot) {
    amounts.resize(names.size());
    for (size_t i = slot; i + 1 < names.size(); ++i) {
        names[i] = std::move(names[i + 1]);
        amounts[i] = amounts[i + 1];
    }
    names.back() = "";
    amounts.back() = 0;
}

}  // namespace rpg
