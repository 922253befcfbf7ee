#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace rpg {

// How a device control feeds a named button or axis. Backends read this table; keyboard entries
// are key names, pad entries button or axis names of the pad layout.
struct InputBinding {
    enum class Device { Key, PadButton, PadAxis };
    std::string name;  // "RPGConfirmPC", "Horizontal"
    Device device;
    std::string control;  // "Return", "a", "leftx"
    float scale = 1;      // axes: the direction a key or pad button pushes, or an axis' sign
};

// Every button and axis the game reads, with the controls that feed it by default.
const std::vector<InputBinding>& DefaultInputBindings();

// One change a source made, as a listener of the input system hears it.
struct InputEvent {
    enum class Kind : uint8_t { Button, Axis, FingerDown, FingerMove, FingerUp, Tap };
    Kind kind;
    bool virtualLayer = false;  // Button, Axis: of the virtual layer, not the devices'
    std::string_view name;      // Button, Axis
    float value = 0;            // Axis; Button: 1 down, 0 up
    int finger = 0;             // FingerDown, FingerMove, FingerUp
    Vec2 point;                 // FingerDown, FingerMove, Tap
};

// Named buttons and axes in two layers: the devices' and the virtual one fed by touch controls.
// Sources set states at any time; BeginFrame turns them into this frame's pressed, released,
// held and smoothed values.
class InputSystem {
  public:
    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    struct Layer {
        void SetButton(std::string_view name, bool down);
        void SetAxis(std::string_view name, float value);
        bool Pressed(std::string_view name) const;
        bool Released(std::string_view name) const;
        bool Held(std::string_view name) const;
        float Axis(std::string_view name) const;
        float AxisRaw(std::string_view name) const;
        void BeginFrame(float delta);
        void ReleaseAll();

      private:
        friend class InputSystem;
        void Heard(InputEvent event) const;

        struct Button {
            bool down = false;
            int presses = 0, releases = 0;  // since the last frame began
            bool pressed = false, released = false, held = false;
        };
        struct AxisState {
            float value = 0;   // as set by the source
            float raw = 0;     // this frame
            float smooth = 0;  // moves towards raw
        };
        std::map<std::string, Button, std::less<>> buttons;
        std::map<std::string, AxisState, std::less<>> axes;
        const InputSystem* system = nullptr;  // told of changes, when the layer is one of its own
    };

    Layer& Devices() { return devices; }
    Layer& Virtual() { return virtualLayer; }
    const Layer& Devices() const { return devices; }
    const Layer& Virtual() const { return virtualLayer; }

    void BeginFrame(float delta);
    // The frame that BeginFrame began is over: changes are the sources' again.
    void EndFrame() { inFrame = false; }

    // Hears every change that sources make between frames (the devices, a script): changes made
    // during a frame are the components' own (the touch controls' virtual buttons follow from the
    // fingers) and go unheard. An empty listener hears nothing.
    void Listen(std::function<void(const InputEvent&)> newListener) {
        listener = std::move(newListener);
    }

    // Screen taps of this frame in canvas pixels (1280x720, origin top-left), for the widgets.
    // A tap is a finger (or a mouse click) lifted where it went down; backends report the
    // finger's moves as well as the tap.
    void AddTap(Vec2 point) {
        pendingTaps.push_back(point);
        Heard({InputEvent::Kind::Tap, false, {}, 0, 0, point});
    }
    const std::vector<Vec2>& Taps() const { return taps; }

    // Fingers on the screen by id, in canvas pixels; the mouse is finger 0. Sources report the
    // changes at any time; BeginFrame applies them in order.
    void FingerDown(int id, Vec2 point) {
        pendingFingers.push_back({id, FingerChange::Down, point});
        Heard({InputEvent::Kind::FingerDown, false, {}, 0, id, point});
    }
    void FingerMove(int id, Vec2 point) {
        pendingFingers.push_back({id, FingerChange::Move, point});
        Heard({InputEvent::Kind::FingerMove, false, {}, 0, id, point});
    }
    void FingerUp(int id) {
        pendingFingers.push_back({id, FingerChange::Up, {}});
        Heard({InputEvent::Kind::FingerUp, false, {}, 0, id, {}});
    }
    struct Finger {
        int id = 0;
        Vec2 point;          // where it is now
        Vec2 start;          // where it went down
        bool began = false;  // went down since the last frame
        bool ended = false;  // lifted since the last frame; gone in the next
    };
    // The fingers down during this frame, and those lifted since the last one.
    const std::vector<Finger>& Fingers() const { return fingers; }

    // A source's key or pad button went down, by its control name ("Return", "a"). True when it
    // was captured: the source then feeds no named button from it until it is let go.
    bool ControlDown(InputDevice device, const std::string& control);
    // The player moved a control that names no binding of its own (a pad's stick).
    void DeviceUsed(InputDevice device) { lastDevice = device; }
    InputDevice LastDevice() const { return lastDevice; }
    // The next ControlDown of `device` is captured; it shows in Captured from the next frame on.
    void Capture(InputDevice device);
    void CancelCapture() { capturing = false; }
    bool Capturing() const { return capturing; }
    // The control captured before this frame began; "" when none was.
    const std::string& Captured() const { return captured; }
    // Sources that read their bindings from the store read them again when this changes.
    void ReloadBindings() { ++bindingsVersion; }
    uint64_t BindingsVersion() const { return bindingsVersion; }

  private:
    enum class FingerChange { Down, Move, Up };
    struct FingerEvent {
        int id;
        FingerChange change;
        Vec2 point;
    };
    void ApplyFingerEvents();
    void Heard(const InputEvent& event) const {
        if (listener && !inFrame) listener(event);
    }

    Layer devices, virtualLayer;
    std::function<void(const InputEvent&)> listener;
    bool inFrame = false;
    std::vector<Vec2> pendingTaps, taps;
    std::vector<FingerEvent> pendingFingers;
    std::vector<Finger> fingers;
    InputDevice lastDevice = InputDevice::Keyboard;
    bool capturing = false;
    InputDevice captureDevice = InputDevice::Keyboard;
    std::string pendingCapture, captured;
    uint64_t bindingsVersion = 0;
};

}  // namespace rpg
