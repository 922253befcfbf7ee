#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/InputSystem.h"

namespace rpg {

class Engine;

// Writes what a run's input sources do as an input script that plays the run again, frame for
// frame (see InputScript): its seed, every frame time that differs from the one before (from
// 1/60 s on), and before each frame the buttons and axes the devices and a script set, the
// fingers and the taps. What components set during a frame is not written: the on-screen
// controls set it again from the fingers when the script plays.
class InputRecorder {
  public:
    // Starts the script at `path`, seeded with `seed`; `replay` says in its first line how to
    // play it again. False with the fault in `error`.
    bool Open(const std::string& path, uint64_t seed, const std::string& replay,
              std::string& error);
    // Hears the engine's input from now on, until Finish.
    void Listen(Engine& engine);
    // The next frame is about to run for `seconds`: what came before it is written out.
    void FrameTime(double seconds);
    // Ends the script after the frames that ran, leaving out what came after the last one;
    // false with the fault in `error` when the file could not be written.
    bool Finish(std::string& error);

  private:
    void Heard(const InputEvent& event);

    std::string path;
    std::ofstream out;
    Engine* engine = nullptr;
    std::string pending;   // the lines for the next frame
    uint64_t written = 0;  // frames run before the last lines written
    double frameTime = 0;  // of the frame before
};

}  // namespace rpg
