/*
 * Keeps the player's controls as comma-separated lists in the preferences, one for each input
 * name, direction and device. Stored reads a list or falls back to the defaults, and Store writes
 * one. Bind and ResetAll change the lists and then reload the input bindings, and Bind also
 * rebuilds "Submit" from confirm. Shown and First read the same lists, so on-screen text follows a
 * rebinding.
 */
#include "Scripts/common/ControlBindings.h"

#include <algorithm>

#include "platform/Prefs.h"

namespace rpg::ControlBindings {

namespace {

// A key of the phone, not of a keyboard: it always cancels.
constexpr char backButton[] = "AC Back";
// What the widgets and the title click with: it follows confirm, and keeps those of its
// defaults that are not confirm's (the keypad's Enter) while no action takes them.
constexpr char submit[] = "Submit";

const char* NameOn(const GameAction& action, InputDevice device) {
    return device == InputDevice::Keyboard ? action.keyName : action.padName;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Stored(const char* name, int direction, InputDevice device) {
    std::string key = Input::BindingKey(name, direction, device);
    // A key that is present wins even when its list is empty; a missing one brings the defaults.
    if (!Prefs::HasKey(key)) return Input::DefaultControls(name, direction, device);
    std::vector<std::string> controls;
    std::string list = Prefs::GetString(key);
    for (size_t start = 0; start <= list.size();) {
        // The min turns "no comma found" into the list's end; otherwise npos + 1 would wrap to 0
        // and the loop would start over. For "Return, Z" the comma is at 6, then the end at 9,
        // which gives "Return" and "Z".
        size_t comma = std::min(list.find(',', start), list.size());
        std::string control = Trimmed(list.substr(start, comma - start));
        if (!control.empty()) controls.push_back(control);
        start = comma + 1;
    }
    return controls;
}

void Store(const char* name, int direction, InputDevice device,
           const std::vector<std::string>& controls) {
    std::string list;
    for (const std::string& control : controls)
        list += (list.empty() ? "" : ",") + control;
    Prefs::SetString(Input::BindingKey(name, direction, device), list);
}

bool Holds(const std::vector<std::string>& controls, const std::string& control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// "Submit", which clicks the selected button, takes confirm's controls on `device`.
void FollowConfirm(InputDevice device) {
    const GameAction& confirm = Actions()[Confirm];
    // Confirm's defaults are ruled out even after confirm has moved off them, or its old key would
    // still click buttons.
    std::vector<std::string> confirms =
        Input::DefaultControls(NameOn(confirm, device), confirm.direction, device);
    std::vector<std::string> clicks = Controls(confirm, device);
    for (const std::string& own : Input::DefaultControls(submit, 0, device)) {
        bool taken = Holds(confirms, own) ||
                     std::any_of(Actions().begin(), Actions().end(), [&](const GameAction& a) {
                         return Holds(Controls(a, device), own);
                     });
        if (!taken) clicks.push_back(own);
    }
    Store(submit, 0, device, clicks);
}

}  // namespace

const std::vector<GameAction>& Actions() {
    // The order must match the constants Confirm, Cancel, Up and Down, which index this list. It
    // is built once, so every action keeps the address by which Bind recognises it.
    static const std::vector<GameAction> actions = {
        {"Confirm", "RPGConfirmPC", "RPGConfirmJoy", 0},
        {"Cancel", "RPGCancelPC", "RPGCancelJoy", 0},
        {"Menu", "RPGMenuPC", "RPGMenuJoy", 0},
        {"Journal", "RPGQuestJournal", "RPGQuestJournal", 0},
        {"Up", "Vertical", "Vertical", 1},
        {"Down", "Vertical", "Vertical", -1},
        {"Left", "Horizontal", "Horizontal", -1},
        {"Right", "Horizontal", "Horizontal", 1},
    };
    return actions;
}

std::vector<std::string> Controls(const GameAction& action, InputDevice device) {
    return Stored(NameOn(action, device), action.direction, device);
}

bool Bindable(InputDevice device, const std::string& control) {
    return !control.empty() && !(device == InputDevice::Keyboard && control == backButton);
}

void Bind(const GameAction& action, InputDevice device, const std::string& control) {
    if (!Bindable(device, control)) return;
    // Read before anything is stored, since both the exchange and the back button check need the
    // old controls.
    std::vector<std::string> before = Controls(action, device);
    std::vector<std::string> given;  // what the action gives to one it leaves without a control
    // The new control is left out because the action is about to hold it, and the back button
    // because it may not move.
    for (const std::string& old : before)
        if (old != control && old != backButton) given.push_back(old);
    // If confirm holds Return, cancel holds only X, and confirm is bound to X, cancel takes
    // Return. Had cancel held X and Y, it would just keep Y.
    for (const GameAction& other : Actions()) {
        // Compares addresses, not contents, so a copy of an action would be treated as a different
        // one.
        if (&other == &action) continue;
        std::vector<std::string> held = Controls(other, device);
        if (!Holds(held, control)) continue;
        std::erase(held, control);
        // With nothing to take in exchange it keeps the control, which then does both jobs.
        if (held.empty()) held = given.empty() ? before : given;
        Store(NameOn(other, device), other.direction, device, held);
    }
    std::vector<std::string> now = {control};
    // The new list replaces the old one whole, so the back button has to be added again.
    if (Holds(before, backButton)) now.push_back(backButton);
    Store(NameOn(action, device), action.direction, device, now);
    // Must follow the stores above, as it reads the lists back to see which controls are taken.
    // The reload comes last so that it covers "Submit" too.
    FollowConfirm(device);
    Input::ReloadBindings();
}

void ResetAll() {
    for (InputDevice device : {InputDevice::Keyboard, InputDevice::Pad}) {
        // Writes the defaults out instead of removing the keys, so Stored finds a list for each
        // action afterwards.
        for (const GameAction& action : Actions())
            Store(NameOn(action, device), action.direction, device,
                  Input::DefaultControls(NameOn(action, device), action.direction, device));
        Store(submit, 0, device, Input::DefaultControls(submit, 0, device));
    }
    Input::ReloadBindings();
}

std::string DisplayName(InputDevice device, const std::string& control) {
    if (device == InputDevice::Keyboard) return control;
    static const std::pair<const char*, const char*> names[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "L3"},
        {"rightstick", "R3"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad Up"},
        {"dpdown", "D-pad Down"},
        {"dpleft", "D-pad Left"},
        {"dpright", "D-pad Right"},
        {"misc1", "Share"},
        {"paddle1", "P1"},
        {"paddle2", "P2"},
        {"paddle3", "P3"},
        {"paddle4", "P4"},
        {"touchpad", "Touchpad"},
    };
    // A pad control missing from the table is shown under its raw name.
    for (const auto& [sdl, shown] : names)
        if (control == sdl) return shown;
    return control;
}

std::string Shown(const GameAction& action, InputDevice device) {
    std::string shown;
    // The Bindable test keeps the phone's back button out of the keyboard's list.
    for (const std::string& control : Controls(action, device))
        if (Bindable(device, control))
            shown += (shown.empty() ? "" : ", ") + DisplayName(device, control);
    return shown;
}

std::string First(const GameAction& action, InputDevice device) {
    for (const std::string& control : Controls(action, device))
        if (Bindable(device, control)) return DisplayName(device, control);
    return "";
}

}  // namespace rpg::ControlBindings
