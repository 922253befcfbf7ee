#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/KeyBindings.h"
#include "engine/InputSystem.h"
#include "platform/Math.h"

namespace rpg {

// Turns SDL's keyboard, game controller, touch and mouse events into the engine's named buttons
// and axes (the device layer), fingers and taps. Keys and pads feeding one name add up; the
// left stick has a radial dead zone.
class SdlInput {
  public:
    static constexpr float kDeadZone = 0.25f;
    // A finger lifted within this many canvas pixels of where it went down taps.
    static constexpr float kTapSlop = 24;

    // `toCanvas` maps a point of the window, 0 to 1 across and down, to canvas pixels.
    SdlInput(InputSystem& input, const KeyBindings& keys, std::function<Vec2(Vec2)> toCanvas);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Handle(const SDL_Event& event);
    // Reads the bindings anew; names no control feeds any more are let go.
    void Rebind(const KeyBindings& keys);
    // Called after each frame: keys and pad buttons pressed and let go between two frames were
    // held for the frame between, so that a quick tap of an arrow still moves an axis.
    void FrameDone();
    // Lets go of every key, button, stick and finger: the window lost focus.
    void ReleaseAll();
    size_t PadCount() const { return pads.size(); }

  private:
    struct Source {
        int code;  // a scancode, pad button or pad axis
        float scale;
    };
    struct Target {
        std::string name;
        bool axis = false;
        std::vector<Source> keys, padButtons, padAxes;
    };
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{}, buttonsSeen{}, buttonsCaptured{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    struct Touch {
        int finger;  // the engine's finger id
        Vec2 start, last;
    };

    void Update();
    void HandleKey(SDL_Scancode code, bool down);
    void HandlePadButton(Pad& pad, int button, bool down);
    static float AxisValue(const Pad& pad, int axis);
    void AddPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    Pad* FindPad(SDL_JoystickID id);
    void Down(SDL_FingerID id, int finger, Vec2 point);
    void Move(SDL_FingerID id, Vec2 point);
    void Up(SDL_FingerID id, Vec2 point);
    bool MouseToWindow(Uint32 windowId, int x, int y, Vec2& normalized) const;

    InputSystem& input;
    std::function<Vec2(Vec2)> toCanvas;
    std::vector<Target> targets;
    std::vector<std::string> fed;  // the names the bindings fed
    // Down now, and pressed since the last frame; captured: down, and feeding nothing.
    std::array<bool, SDL_NUM_SCANCODES> keysDown{}, keysSeen{}, keysCaptured{};
    std::vector<Pad> pads;
    std::map<SDL_FingerID, Touch> touches;  // the mouse under kMouseFinger
    int nextFinger = 1;                     // 0 is the mouse
};

}  // namespace rpg
