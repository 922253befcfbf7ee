#pragma once

#include <string_view>

namespace rpg {

// Named buttons and axes of the platform's devices (keyboard, game pad). Pressed and released
// are true during the one frame in which the change happened; held while down.
namespace Input {
bool ButtonPressed(std::string_view name);
bool ButtonReleased(std::string_view name);
bool ButtonHeld(std::string_view name);
// -1 to 1; Axis moves smoothly towards AxisRaw.
float Axis(std::string_view name);
float AxisRaw(std::string_view name);
}  // namespace Input

// The layer the on-screen touch controls feed: the same names, separate state.
namespace VirtualInput {
bool ButtonPressed(std::string_view name);
bool ButtonReleased(std::string_view name);
bool ButtonHeld(std::string_view name);
float Axis(std::string_view name);
float AxisRaw(std::string_view name);
void SetButton(std::string_view name, bool down);
void SetAxis(std::string_view name, float value);
}  // namespace VirtualInput

}  // namespace rpg
