#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"

namespace rpg {

// One of the game's buttons as the player rebinds it: on a keyboard it is the keys of one name
// of the input table, on a pad the buttons of another (or the same); a move direction is one
// side of an axis.
struct GameAction {
    const char* label;    // "Confirm"
    const char* keyName;  // the name its keys feed: "RPGConfirmPC"
    const char* padName;  // the name its pad buttons feed: "RPGConfirmJoy"
    int direction;        // 0 for a button; +1 or -1, the side of the axis
};

// The controls of the game's buttons, kept in the store under the keys the window's devices read
// (Input::BindingKey), the defaults wherever the store has none.
namespace ControlBindings {

// Confirm, Cancel, Menu, Journal, then the moves Up, Down, Left and Right.
const std::vector<GameAction>& Actions();
constexpr int Confirm = 0, Cancel = 1, Up = 4, Down = 5;

std::vector<std::string> Controls(const GameAction& action, InputDevice device);
// `control` becomes the action's (one of Actions()) one control on `device` (the phone's back
// button stays with cancel). Another action that held it gives it up, and one left with none takes
// the action's old controls in exchange, so that every action keeps one: confirm is never left
// unbound. The devices read the store again before the next frame.
void Bind(const GameAction& action, InputDevice device, const std::string& control);
// Every action's defaults, on both devices.
void ResetAll();
// Whether `control` may be bound at all: the phone's back button may not move.
bool Bindable(InputDevice device, const std::string& control);

// How a control reads on screen: keys as the keyboard names them ("Return", "Left"), pad
// buttons as a pad's face shows them ("A", "Start", "D-pad Left").
std::string DisplayName(InputDevice device, const std::string& control);
// The action's controls as the settings list them: "Return, Space, Z".
std::string Shown(const GameAction& action, InputDevice device);
// The first of them, for prompts: "Return", "A".
std::string First(const GameAction& action, InputDevice device);

}  // namespace ControlBindings

}  // namespace rpg
