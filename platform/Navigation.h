#pragma once

#include <string_view>

#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

class Button;

// How keyboard and pad move the selection away from a button: not at all; to the nearest
// selectable button in the pressed direction by screen position (in any direction, or only
// left and right, or only up and down); or to the buttons named for each direction.
enum class NavigationMode { None, Automatic, Horizontal, Vertical, Explicit };

template <>
struct EnumNames<NavigationMode> {
    static constexpr const char* name = "navigation mode";
    static constexpr std::string_view values[] = {"None", "Automatic", "Horizontal", "Vertical",
                                                  "Explicit"};
};

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    // Explicit: the neighbours; a neighbour that cannot be selected passes the move on to its own.
    Ref<Button> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    static constexpr const char* recordName = "navigation";
    static void Describe(FieldBuilder<Navigation>& b);
};

}  // namespace rpg
