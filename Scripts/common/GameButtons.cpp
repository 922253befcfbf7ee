/*
 * Joins the named inputs of keyboard, pad and touch into one yes-or-no answer per button. Nothing
 * is kept between calls: each answer comes straight from the input layers or the control manager.
 */
#include "Scripts/common/GameButtons.h"

#include "Scripts/world/ControlManager.h"
#include "platform/Input.h"

namespace rpg::GameButtons {

bool ConfirmPressedOnDevices() {
    return Input::ButtonPressed("RPGConfirmPC") || Input::ButtonPressed("RPGConfirmJoy");
}

bool ConfirmPressed() {
    return ConfirmPressedOnDevices() || VirtualInput::ButtonPressed("RPGConfirmTouch");
}

bool ConfirmReleased() {
    return Input::ButtonReleased("RPGConfirmPC") || Input::ButtonReleased("RPGConfirmJoy") ||
           VirtualInput::ButtonReleased("RPGConfirmTouch");
}

bool CancelPressed() {
    return Input::ButtonPressed("RPGCancelPC") || Input::ButtonPressed("RPGCancelJoy");
}

// Touch is added here alone, so callers of CancelPressed do not react to the on-screen back
// button.
bool CancelPressedOrTouched() {
    return CancelPressed() || VirtualInput::ButtonPressed("RPGCancelTouch");
}

bool MenuPressed() {
    return Input::ButtonPressed("RPGMenuPC") || Input::ButtonPressed("RPGMenuJoy");
}

bool TouchControls() {
    const ControlManager* controls = ControlManager::instance;
    // Without a control manager the game counts as not played by touch.
    return controls && controls->mobile;
}

}  // namespace rpg::GameButtons
