/*
 * Gives text its two placement enums, one per axis, and the names reflection knows their values
 * by.
 */
#pragma once

#include <string_view>

#include "platform/Reflection.h"

namespace rpg {

// Where text sits in its rectangle.
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

template <>
struct EnumNames<HorizontalAlignment> {
    static constexpr const char* name = "horizontal alignment";
    // Listed in the enum's order, so index 1 is Center.
    static constexpr std::string_view values[] = {"Left", "Center", "Right"};
};

template <>
struct EnumNames<VerticalAlignment> {
    static constexpr const char* name = "vertical alignment";
    static constexpr std::string_view values[] = {"Top", "Middle", "Bottom"};
};

}  // namespace rpg
