#pragma once

#include <cstdint>

#include "platform/Reflection.h"

namespace rpg {

// The element of a battler; stored as 0 to 6 in this order.
enum class Type : int32_t { None, All, Normal, Fire, Water, Ground, Flying };

// An entry of a skill's element lists: None ends the scan of a list, All matches every battler.
enum class Effectiveness : int32_t { None, All, Normal, Fire, Water, Ground, Flying };

// Both enumerations name the same elements, so scene data spells them alike.
inline constexpr const char* elementNames[] = {"None",  "All",    "Normal", "Fire",
                                               "Water", "Ground", "Flying"};

template <>
struct EnumNames<Type> {
    static constexpr const char* name = "Type";
    static constexpr const auto& values = elementNames;
};

template <>
struct EnumNames<Effectiveness> {
    static constexpr const char* name = "Effectiveness";
    static constexpr const auto& values = elementNames;
};

}  // namespace rpg
