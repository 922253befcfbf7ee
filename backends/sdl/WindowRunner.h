#pragma once

#include <string>

#include "backends/headless/HeadlessRunner.h"

namespace rpg {

struct WindowOptions {
    // The display's pace: vsync, or its refresh rate where vsync does not hold frames back.
    static constexpr int kDisplayPace = -1;

    RunOptions run;              // frames 0: until the window closes or the game quits
    std::string screenshotFile;  // written from the last frame when set
    // Frames a second at most, without vsync; 0 for as many as the machine makes.
    int fps = kDisplayPace;
};

// What RunWindow returns when there is no display to open a window on.
inline constexpr int kNoDisplay = -1;

// Plays in a window titled "The Dark Lantern" at real, clamped frame times, with keyboard, game
// pads, touch and the mouse, sound through SDL2_mixer (silent without an audio device) and the
// preference store in SDL's preference folder unless the options name one. Returns the exit
// code, or kNoDisplay before anything ran.
int RunWindow(const WindowOptions& options);

}  // namespace rpg
