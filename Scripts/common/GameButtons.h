#pragma once

namespace rpg {

// The game's confirm, cancel and menu buttons over every device: keyboard and pad on the
// platform's named input, and the on-screen buttons on the virtual layer.
namespace GameButtons {
// "RPGConfirmPC" or "RPGConfirmJoy" pressed this frame.
bool ConfirmPressedOnDevices();
// The same, or the touch confirm button ("RPGConfirmTouch") pressed this frame.
bool ConfirmPressed();
// Released this frame on any of the three.
bool ConfirmReleased();
// "RPGCancelPC" or "RPGCancelJoy" pressed this frame.
bool CancelPressed();
// The same, or the touch back button ("RPGCancelTouch") pressed this frame.
bool CancelPressedOrTouched();
// "RPGMenuPC" or "RPGMenuJoy" pressed this frame.
bool MenuPressed();
// The game is played with the on-screen controls (the control manager's mobile).
bool TouchControls();
}  // namespace GameButtons

}  // namespace rpg
