#pragma once

#include "platform/Reflection.h"

namespace rpg {

// Space kept free inside a layout's rectangle, in canvas pixels.
struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const LayoutPadding&) const = default;
    static constexpr const char* recordName = "padding";
    static void Describe(FieldBuilder<LayoutPadding>& b);
};

}  // namespace rpg
