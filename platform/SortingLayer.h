#pragma once

#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace rpg {

// The named layers of the world, drawn in this order ("Default" lies beneath the map).
enum class SortingLayer { Default, Background, Player, Foreground };

template <>
struct EnumNames<SortingLayer> {
    static constexpr const char* name = "sorting layer";
    static constexpr std::string_view values[] = {"Default", "Background", "Player", "Foreground"};
};

// The layer with that name; false (and `out` unchanged) when there is none.
bool ParseSortingLayer(std::string_view name, SortingLayer& out);
std::string_view SortingLayerName(SortingLayer layer);

}  // namespace rpg
