/*
 * Turns SDL's keyboard, game pad, touch and mouse events into named buttons and axes, fingers and
 * taps for an InputSystem. Handle records the raw state of keys and pads, and Update works out
 * every bound name afresh from that state, so several controls can feed one name. Presses are also
 * remembered as seen until FrameDone, which has to follow the frame's reading of the input, so
 * that a quick press is not lost. Touches bypass the bindings: they are followed by id, with the
 * left mouse button as one more finger.
 */
#include "backends/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace rpg {

namespace {

// The mouse's entry among the touches: no touch device reports it.
constexpr SDL_FingerID kMouseFinger = -1;

// Stretches what lies beyond the dead zone over 0 to 1, so that a value leaving the zone starts
// from 0 without a jump. Were the zone 0.2, 0.6 would give (0.6 - 0.2) / 0.8 = 0.5. A negative
// value gives 0, so a stick passes its length here and puts the sign back itself.
float Deflection(float value) {
    return value < SdlInput::kDeadZone
               ? 0
               : (std::min(value, 1.0f) - SdlInput::kDeadZone) / (1 - SdlInput::kDeadZone);
}

}  // namespace

SdlInput::SdlInput(InputSystem& input, const KeyBindings& keys, std::function<Vec2(Vec2)> toCanvas)
    : input(input), toCanvas(std::move(toCanvas)) {
    Rebind(keys);
}

// Replaces the bindings but keeps the raw state of keys and pads, so a key held through the change
// feeds its new name from the closing Update on.
void SdlInput::Rebind(const KeyBindings& keys) {
    targets.clear();
    // Finds or adds the entry for a name, so that all its controls gather in one place. The
    // reference is into a vector that the next addition may move: use it at once.
    auto target = [this](const std::string& name) -> Target& {
        auto it = std::find_if(targets.begin(), targets.end(),
                               [&name](const Target& t) { return t.name == name; });
        if (it != targets.end()) return *it;
        Target& added = targets.emplace_back();
        added.name = name;
        added.axis = IsAxis(name);
        return added;
    };
    for (const KeyBindings::Key& key : keys.Keys())
        target(key.name).keys.push_back({key.code, key.scale});
    for (const KeyBindings::Key& button : keys.PadButtons())
        target(button.name).padButtons.push_back({button.code, button.scale});
    for (const InputBinding& binding : DefaultInputBindings()) {
        if (binding.device != InputBinding::Device::PadAxis) continue;
        int code = int(SDL_GameControllerGetAxisFromString(binding.control.c_str()));
        // Skipped because the code later indexes a pad's array of axes, where a negative one would
        // fall outside.
        if (code < 0) {
            Log::Error("The binding of " + binding.name + " names \"" + binding.control +
                       "\", which is no game controller axis");
            continue;
        }
        target(binding.name).padAxes.push_back({code, binding.scale});
    }
    // Names no control feeds any more let go of what they held.
    for (const std::string& name : fed)
        if (std::none_of(targets.begin(), targets.end(),
                         [&name](const Target& t) { return t.name == name; }))
            input.Devices().SetButton(name, false);
    // Remembers the names fed now, for the next Rebind to compare with.
    fed.clear();
    for (const Target& t : targets)
        fed.push_back(t.name);
    Update();
}

SdlInput::~SdlInput() {
    for (Pad& pad : pads)
        SDL_GameControllerClose(pad.controller);
}

float SdlInput::AxisValue(const Pad& pad, int axis) {
    float value = pad.axes[size_t(axis)];
    int partner = -1;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            partner = SDL_CONTROLLER_AXIS_LEFTY;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            partner = SDL_CONTROLLER_AXIS_LEFTX;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            partner = SDL_CONTROLLER_AXIS_RIGHTY;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            partner = SDL_CONTROLLER_AXIS_RIGHTX;
            break;
        default:
            return Deflection(value);  // a trigger
    }
    // Radial: a stick pushed along one axis does not leak into the other.
    float length = std::hypot(value, pad.axes[size_t(partner)]);
    return length > 0 ? value / length * Deflection(length) : 0;
}

// Sums the sources of each name over the keys and all pads. Keys of scale -1 and 1 held together
// cancel to 0 on an axis, and a button stays down until the last key or pad button feeding it is
// let go.
void SdlInput::Update() {
    InputSystem::Layer& devices = input.Devices();
    for (const Target& target : targets) {
        float sum = 0;
        bool down = false;
        for (const Source& key : target.keys) {
            if (!keysDown[size_t(key.code)] && !keysSeen[size_t(key.code)]) continue;
            sum += key.scale;
            down = true;
        }
        for (const Pad& pad : pads) {
            for (const Source& button : target.padButtons) {
                size_t code = size_t(button.code);
                if (!pad.buttons[code] && !pad.buttonsSeen[code]) continue;
                sum += button.scale;
                down = true;
            }
            for (const Source& axis : target.padAxes)
                sum += AxisValue(pad, axis.code) * axis.scale;
        }
        // A key and a stick pushed the same way can add up to more than 1, hence the clamp.
        if (target.axis)
            devices.SetAxis(target.name, std::clamp(sum, -1.0f, 1.0f));
        else
            devices.SetButton(target.name, down);
    }
}

// The pointer is into the vector of pads: adding or removing a pad makes it stale.
SdlInput::Pad* SdlInput::FindPad(SDL_JoystickID id) {
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads.end() ? nullptr : &*it;
}

// Takes a device index, as SDL's added event carries; SDL's other pad events carry the instance
// id, which is what a Pad is found by.
void SdlInput::AddPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // announced at start-up
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A game pad could not be opened: ") + SDL_GetError());
        return;
    }
    Pad& pad = pads.emplace_back();
    pad.controller = controller;
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game pad connected: ") + (name ? name : "unnamed"));
}

void SdlInput::RemovePad(SDL_JoystickID id) {
    Pad* pad = FindPad(id);
    if (!pad) return;
    SDL_GameControllerClose(pad->controller);
    pads.erase(pads.begin() + (pad - pads.data()));
    Log::Info("Game pad disconnected");
    // What the pad held down went with it, so the names it fed have to be worked out again.
    Update();
}

void SdlInput::Down(SDL_FingerID id, int finger, Vec2 point) {
    // A finger that went down twice without an up starts over under its first number.
    if (auto it = touches.find(id); it != touches.end()) finger = it->second.finger;
    touches[id] = {finger, point, point};
    input.FingerDown(finger, point);
}

void SdlInput::Move(SDL_FingerID id, Vec2 point) {
    auto it = touches.find(id);
    // A finger let go by ReleaseAll is no longer known here; its later moves and its lift are
    // dropped until it goes down again.
    if (it == touches.end()) return;
    it->second.last = point;
    input.FingerMove(it->second.finger, point);
}

void SdlInput::Up(SDL_FingerID id, Vec2 point) {
    auto it = touches.find(id);
    if (it == touches.end()) return;
    Touch touch = it->second;
    touches.erase(it);
    // SDL may report the lift at a new place: moving there first makes the drag end where the
    // finger left.
    if (!(point == touch.last)) input.FingerMove(touch.finger, point);
    input.FingerUp(touch.finger);
    // Measured from where the finger went down to where it lifted, not along its path, so one that
    // wanders off and comes back still taps.
    if ((point - touch.start).Length() <= kTapSlop) input.AddTap(point);
}

// Brings the mouse to the 0 to 1 range that SDL gives touches in, so that toCanvas serves both.
// False when the window is gone or has no size, which would divide by zero.
bool SdlInput::MouseToWindow(Uint32 windowId, int x, int y, Vec2& normalized) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int width = 0, height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0) return false;
    normalized = {float(x) / float(width), float(y) / float(height)};
    return true;
}

void SdlInput::HandleKey(SDL_Scancode code, bool down) {
    size_t index = size_t(code);
    if (index >= keysDown.size()) return;
    // A captured key feeds nothing until it is let go.
    if (down && input.ControlDown(InputDevice::Keyboard, SDL_GetScancodeName(code))) {
        keysCaptured[index] = true;
        return;
    }
    // The release of a captured key ends the capture and is swallowed too, since its press was
    // never passed on.
    if (keysCaptured[index]) {
        keysCaptured[index] = down;
        return;
    }
    keysDown[index] = down;
    // A release leaves this set, so a key pressed and let go within one frame still reads as down
    // until FrameDone.
    keysSeen[index] |= down;
    Update();
}

// Follows the same steps as HandleKey, with the capture kept per pad. SDL may have no name for a
// button, and such a button cannot be captured.
void SdlInput::HandlePadButton(Pad& pad, int button, bool down) {
    size_t index = size_t(button);
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
    if (down && name && input.ControlDown(InputDevice::Pad, name)) {
        pad.buttonsCaptured[index] = true;
        return;
    }
    if (pad.buttonsCaptured[index]) {
        pad.buttonsCaptured[index] = down;
        return;
    }
    pad.buttons[index] = down;
    pad.buttonsSeen[index] |= down;
    Update();
}

void SdlInput::Handle(const SDL_Event& event) {
    Vec2 point;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Besides saying nothing new, a repeat would press a key again that is still held
            // after ReleaseAll.
            if (event.key.repeat) return;
            HandleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            AddPad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = FindPad(event.cbutton.which);
                pad && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
                HandlePadButton(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = FindPad(event.caxis.which);
                pad && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                // The range is lopsided: -32768 / 32767 falls just below -1 and is brought back to
                // it.
                float value = std::max(float(event.caxis.value) / 32767.0f, -1.0f);
                pad->axes[event.caxis.axis] = value;
                // A resting stick's small drift is stored but does not make the pad the device in
                // use.
                if (std::abs(value) >= kDeadZone) input.DeviceUsed(InputDevice::Pad);
                Update();
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touches SDL made up from the mouse come in as mouse events too.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            point = toCanvas({event.tfinger.x, event.tfinger.y});
            if (event.type == SDL_FINGERDOWN)
                Down(event.tfinger.fingerId, nextFinger++, point);
            else if (event.type == SDL_FINGERMOTION)
                Move(event.tfinger.fingerId, point);
            else
                Up(event.tfinger.fingerId, point);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes up from touches are dropped, as the touch itself arrives as a
            // finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !MouseToWindow(event.button.windowID, event.button.x, event.button.y, point))
                return;
            point = toCanvas(point);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Down(kMouseFinger, 0, point);
            else
                Up(kMouseFinger, point);
            return;
        case SDL_MOUSEMOTION:
            // The mouse moves a finger only while its button is down, which is when it has an
            // entry among the touches.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !touches.count(kMouseFinger) ||
                !MouseToWindow(event.motion.windowID, event.motion.x, event.motion.y, point))
                return;
            Move(kMouseFinger, toCanvas(point));
            return;
        default:
            return;
    }
}

// Forgets the presses seen this frame: a control already let go now reads as up, while one still
// held stays down through its own flag.
void SdlInput::FrameDone() {
    keysSeen.fill(false);
    for (Pad& pad : pads)
        pad.buttonsSeen.fill(false);
    Update();
}

// Drops all held input. Keys and buttons still held physically stay up until pressed anew, and a
// stick reads 0 until it next moves. Fingers are lifted directly, not through Up, so that none of
// them counts as a tap.
void SdlInput::ReleaseAll() {
    keysDown.fill(false);
    keysSeen.fill(false);
    keysCaptured.fill(false);
    for (Pad& pad : pads) {
        pad.buttons.fill(false);
        pad.buttonsSeen.fill(false);
        pad.buttonsCaptured.fill(false);
        pad.axes.fill(0);
    }
    for (const auto& [id, touch] : touches)
        input.FingerUp(touch.finger);
    touches.clear();
    Update();
}

}  // namespace rpg
