/*
 * Turns sorting layer names into enum values and back through one table indexed by the value; an
 * unknown name leaves `out` as it was.
 */
#include "platform/SortingLayer.h"

namespace rpg {

bool ParseSortingLayer(std::string_view name, SortingLayer& out) {
    const auto& names = EnumNames<SortingLayer>::values;
    for (size_t i = 0; i < std::size(names); ++i) {
        if (names[i] != name) continue;
        out = SortingLayer(i);
        return true;
    }
    return false;
}

std::string_view SortingLayerName(SortingLayer layer) {
    return EnumNames<SortingLayer>::values[size_t(layer)];
}

}  // namespace rpg
