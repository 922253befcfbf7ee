#pragma once

#include "platform/Button.h"
#include "platform/Object.h"

namespace rpg {

// Gives the keyboard and pad selection to the button (through the game menu's
// SelectFirstButton); in touch play it clears the selection instead, since a tap presses what
// it hits. No button clears it too, so that a closed screen keeps none of its buttons selected.
void FocusButton(const Ref<Button>& button);

}  // namespace rpg
