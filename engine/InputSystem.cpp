/*
 * Turns changes that input sources make at any time into values that hold still for a frame. The
 * setters of the two layers only record state, and taps, finger changes and a captured control
 * wait in pending members; BeginFrame turns all of it into what the queries return. Changes made
 * between frames also go to a listener, while those made from BeginFrame to EndFrame do not. The
 * default controls and the key names for bindings are here too.
 */
#include "engine/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace rpg {

namespace {

// Smoothed axes move towards the raw value at this many units per second and snap through zero
// when the direction reverses.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

}  // namespace

const std::vector<InputBinding>& DefaultInputBindings() {
    using D = InputBinding::Device;
    static const std::vector<InputBinding> bindings = {
        {"Horizontal", D::Key, "Left", -1},
        {"Horizontal", D::Key, "Right", 1},
        {"Horizontal", D::Key, "A", -1},
        {"Horizontal", D::Key, "D", 1},
        {"Horizontal", D::PadButton, "dpleft", -1},
        {"Horizontal", D::PadButton, "dpright", 1},
        {"Horizontal", D::PadAxis, "leftx", 1},
        {"Vertical", D::Key, "Up", 1},
        {"Vertical", D::Key, "Down", -1},
        {"Vertical", D::Key, "W", 1},
        {"Vertical", D::Key, "S", -1},
        {"Vertical", D::PadButton, "dpup", 1},
        {"Vertical", D::PadButton, "dpdown", -1},
        {"Vertical", D::PadAxis, "lefty", -1},
        {"RPGConfirmPC", D::Key, "Return", 1},
        {"RPGConfirmPC", D::Key, "Space", 1},
        {"RPGConfirmPC", D::Key, "Z", 1},
        {"RPGConfirmJoy", D::PadButton, "a", 1},
        {"RPGCancelPC", D::Key, "Escape", 1},
        {"RPGCancelPC", D::Key, "X", 1},
        {"RPGCancelPC", D::Key, "Backspace", 1},
        {"RPGCancelPC", D::Key, "AC Back", 1},
        {"RPGCancelJoy", D::PadButton, "b", 1},
        {"RPGMenuPC", D::Key, "Tab", 1},
        {"RPGMenuPC", D::Key, "M", 1},
        {"RPGMenuJoy", D::PadButton, "start", 1},
        {"RPGQuestJournal", D::Key, "J", 1},
        {"RPGQuestJournal", D::PadButton, "back", 1},
        {"Submit", D::Key, "Return", 1},
        {"Submit", D::Key, "Keypad Enter", 1},
        {"Submit", D::PadButton, "a", 1},
    };
    return bindings;
}

// Direction 0 takes the name's controls whatever their scale; -1 or 1 takes those pushing that
// way, and other numbers match nothing. "Horizontal" with -1 on the keyboard gives "Left" and "A",
// in table order. Pad axes are never listed, since only keys or pad buttons are wanted.
std::vector<std::string> Input::DefaultControls(std::string_view name, int direction,
                                                InputDevice device) {
    InputBinding::Device wanted = device == InputDevice::Keyboard ? InputBinding::Device::Key
                                                                  : InputBinding::Device::PadButton;
    std::vector<std::string> controls;
    for (const InputBinding& binding : DefaultInputBindings()) {
        int sign = direction == 0 ? 0 : binding.scale < 0 ? -1 : 1;
        if (binding.device == wanted && binding.name == name && sign == direction)
            controls.push_back(binding.control);
    }
    return controls;
}

// "Horizontal" with -1 on the keyboard gives "INPUT_KEY_Horizontal-". The sign keeps the two ends
// of an axis apart; a button, with direction 0, gets no suffix.
std::string Input::BindingKey(std::string_view name, int direction, InputDevice device) {
    std::string key = device == InputDevice::Keyboard ? "INPUT_KEY_" : "INPUT_PAD_";
    key += name;
    if (direction != 0) key += direction < 0 ? "-" : "+";
    return key;
}

// The layers point back at this object, which is one reason it cannot be copied: a copy's layers
// would still report to the first one.
InputSystem::InputSystem() {
    devices.system = this;
    virtualLayer.system = this;
}

void InputSystem::Layer::Heard(InputEvent event) const {
    if (!system) return;
    // Callers leave this false; the layer's own address tells which of the two it is.
    event.virtualLayer = this == &system->virtualLayer;
    system->Heard(event);
}

void InputSystem::Layer::SetButton(std::string_view name, bool down) {
    auto it = buttons.find(name);
    if (it == buttons.end()) it = buttons.emplace(std::string(name), Button{}).first;
    Button& b = it->second;
    // Repeats of the same state end here, so a key that auto-repeats counts as one press.
    if (b.down == down) return;
    b.down = down;
    (down ? b.presses : b.releases)++;
    // The event's name is a view of the map's key and not of the caller's text. Map entries keep
    // their place when others are added.
    Heard({InputEvent::Kind::Button, false, it->first, down ? 1.0f : 0.0f, 0, {}});
}

void InputSystem::Layer::SetAxis(std::string_view name, float value) {
    auto it = axes.find(name);
    if (it == axes.end()) it = axes.emplace(std::string(name), AxisState{}).first;
    // Clamped before the comparison, so 1.5 after 1 is no change and is not reported.
    value = std::clamp(value, -1.0f, 1.0f);
    // Sources set every axis again at each change of any control.
    if (it->second.value == value) return;
    it->second.value = value;
    Heard({InputEvent::Kind::Axis, false, it->first, value, 0, {}});
}

// Presses and releases are counted between frames because the `down` flag alone would lose a quick
// tap. Such a tap makes pressed, released and held true together for one frame, and all three are
// false in the next.
void InputSystem::Layer::BeginFrame(float delta) {
    for (auto& [name, b] : buttons) {
        b.pressed = b.presses > 0;
        b.released = b.releases > 0;
        // A press and release between two frames still counts as held for that frame.
        b.held = b.down || b.pressed;
        b.presses = b.releases = 0;
    }
    for (auto& [name, a] : axes) {
        a.raw = a.value;
        float target = a.raw;
        // On a reversal the smoothed value drops to zero before it moves: from 0.6 towards -1, a
        // frame of 1/60 s ends at -0.05 and not at 0.55.
        if (target != 0 && a.smooth != 0 && (target > 0) != (a.smooth > 0)) a.smooth = 0;
        float rate = target == 0 ? kAxisGravity : kAxisSensitivity;
        float step = rate * delta;
        float gap = target - a.smooth;
        // At 1/60 s the step is 0.05, so going from 0 to 1 takes about 20 frames. Landing on the
        // target once the gap is within a step keeps the value from swinging around it.
        a.smooth = std::abs(gap) <= step ? target : a.smooth + (gap > 0 ? step : -step);
    }
}

// Goes through the setters, so the releases are counted and heard like a source's own. The names
// already exist, so the loops add no entries to the maps they walk. Smoothed axes still glide back
// to zero over later frames.
void InputSystem::Layer::ReleaseAll() {
    for (auto& [name, b] : buttons)
        SetButton(name, false);
    for (auto& [name, a] : axes)
        SetAxis(name, 0);
}

// Names that were never set read as not pressed and get no entry; the other queries treat them
// alike, with 0 for axes.
bool InputSystem::Layer::Pressed(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.pressed;
}

bool InputSystem::Layer::Released(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.released;
}

bool InputSystem::Layer::Held(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.held;
}

float InputSystem::Layer::Axis(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0 : it->second.smooth;
}

float InputSystem::Layer::AxisRaw(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0 : it->second.raw;
}

// Marks the frame as begun first, so that changes made from here to EndFrame stay unheard. The
// pending members are cleared after the move because a moved-from container has no guaranteed
// content; a leftover capture would show again in the next frame.
void InputSystem::BeginFrame(float delta) {
    inFrame = true;
    devices.BeginFrame(delta);
    virtualLayer.BeginFrame(delta);
    taps = std::move(pendingTaps);
    pendingTaps.clear();
    captured = std::move(pendingCapture);
    pendingCapture.clear();
    ApplyFingerEvents();
}

// Notes the device even when nothing is captured. A capture is used up by the first matching
// control, while a control of the other device leaves it waiting.
bool InputSystem::ControlDown(InputDevice device, const std::string& control) {
    lastDevice = device;
    if (!capturing || device != captureDevice) return false;
    capturing = false;
    pendingCapture = control;
    return true;
}

void InputSystem::Capture(InputDevice device) {
    capturing = true;
    captureDevice = device;
}

void InputSystem::ApplyFingerEvents() {
    // A lifted finger stays listed for the frame that reports it and is dropped here at the next
    // one. Clearing `began` before the events are applied likewise limits it to one frame.
    std::erase_if(fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : fingers)
        f.began = false;
    for (const FingerEvent& event : pendingFingers) {
        auto it = std::find_if(fingers.begin(), fingers.end(),
                               [&event](const Finger& f) { return f.id == event.id; });
        // A finger that goes down and up between two frames is listed once with both began and
        // ended set, so a short touch is not lost.
        if (event.change == FingerChange::Down) {
            // A finger that went down again without being lifted starts over.
            Finger fresh{event.id, event.point, event.point, true, false};
            if (it == fingers.end())
                fingers.push_back(fresh);
            else
                *it = fresh;
        } else if (it != fingers.end() && !it->ended) {
            // Moves and lifts count only for a finger that is listed and not yet lifted; others
            // are dropped, so a late move cannot shift the point where the finger ended.
            if (event.change == FingerChange::Move)
                it->point = event.point;
            else
                it->ended = true;
        }
    }
    pendingFingers.clear();
}

}  // namespace rpg
