#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rpg {

// The devices whose controls the player can rebind; touch has fixed on-screen controls.
enum class InputDevice { Keyboard, Pad };

// Named buttons and axes of the platform's devices (keyboard, game pad). Pressed and released
// are true during the one frame in which the change happened; held while down.
namespace Input {
bool ButtonPressed(std::string_view name);
bool ButtonReleased(std::string_view name);
bool ButtonHeld(std::string_view name);
// -1 to 1; Axis moves smoothly towards AxisRaw.
float Axis(std::string_view name);
float AxisRaw(std::string_view name);

// The device whose keys, buttons or stick the player used last (the keyboard before any).
InputDevice LastDevice();
// The next key (or pad button) of `device` that goes down is captured: it feeds no named button
// until it is let go, and CapturedControl names it in the frame after. A new capture replaces one
// still waiting.
void CaptureControl(InputDevice device);
void CancelCapture();
bool Capturing();
// The control captured since the last frame, spelt as the bindings spell it ("Return", "Left",
// "a", "dpup"); "" in the other frames.
std::string CapturedControl();
// The store's bindings were rewritten: the devices read them again before the next frame.
void ReloadBindings();

// The controls of `device` that feed a button (direction 0) or one direction of an axis (+1 or
// -1) when the store names none.
std::vector<std::string> DefaultControls(std::string_view name, int direction, InputDevice device);
// The preference key that holds those controls as a comma-separated list:
// "INPUT_KEY_RPGConfirmPC", "INPUT_KEY_Horizontal-", "INPUT_PAD_RPGConfirmJoy".
std::string BindingKey(std::string_view name, int direction, InputDevice device);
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
