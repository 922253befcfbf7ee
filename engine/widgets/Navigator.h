#pragma once

#include <vector>

#include "platform/Math.h"

namespace rpg {

class Button;

enum class MoveDirection { Up, Down, Left, Right };

// Where a keyboard or pad move from a button lands, or nullptr for no move. `candidates` are
// the buttons laid out on the canvases, for automatic navigation.
Button* NavigationTarget(const Button& from, MoveDirection direction,
                         const std::vector<Button*>& candidates);

// Can take the selection from navigation: active, enabled and interactable.
bool Selectable(const Button* button);

}  // namespace rpg
