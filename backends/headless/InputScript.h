#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace rpg {

class Engine;

// Scripted input for headless runs. One command a line; '#' starts a comment:
//   wait N                 let N frames run
//   press NAME             hold a named button down from the next frame on
//   release NAME           let it go
//   tap NAME               down for one frame, then up (the frame runs)
//   axis NAME VALUE        set an axis and leave it there
//   hold NAME VALUE N      set an axis for N frames, then back to 0
//   click X Y              tap the screen at canvas pixel (X, Y) of 1280x720 with finger 0, down
//                          and up within one frame (the frame runs)
//   touch down X Y [F]     finger F (default 0) goes down at canvas pixel (X, Y) and stays
//   touch move X Y [F]     moves it there
//   touch up [F]           lifts it
//   touch tap X Y          a tap lands at (X, Y) with no finger of its own: what a lifted finger
//                          that did not move away reports besides its own up
//   drag X1 Y1 X2 Y2 N [F] finger F goes down at (X1, Y1) and moves in N equal steps, one a
//                          frame, to (X2, Y2), where it is lifted before the next frame (N frames)
//   expect scene NAME      fail the run unless NAME is the active scene now
//   expect log TEXT        fail the run unless a log line so far contains TEXT
//   frametime SECONDS      the frames from here on last that long (default kFrameTime)
//   seed N                 seeds the run's random numbers, as --seed does; before any frame
//   background             the app goes to the background, as a phone's home button sends it:
//                          the game hears it; the frames that follow run nothing (headless runs
//                          let their time pass on the clock) until
//   foreground             the app comes back
//   screenshot FILE        a window run saves the last frame drawn as the PNG FILE (relative to
//                          the working folder); a headless run, which draws nothing, says so
// A command prefixed with "virtual" drives the layer of the on-screen touch controls. A script
// runs at most kMaxFrames frames; CRLF line ends and a leading UTF-8 byte order mark are read
// as plain text.
class InputScript {
  public:
    // About 46 hours at 60 frames a second: far past any test, and far from the counter's end.
    static constexpr uint64_t kMaxFrames = 10'000'000;
    // The frame time of headless runs and of scripts that do not say otherwise.
    static constexpr double kFrameTime = 1.0 / 60.0;

    struct Action {
        enum class Kind {
            Button,
            Axis,
            Click,
            FingerDown,
            FingerMove,
            FingerPath,  // a drag's moves, one a frame from `frame` on, ending at `point`
            FingerUp,
            ExpectScene,
            ExpectLog,
            FrameTime,
            Background,
            Foreground,
            Screenshot
        };
        uint64_t frame;  // applied before this many frames have run... i.e. before frame+1
        Kind kind;
        bool virtualLayer = false;
        std::string name;
        float value = 0;  // axis value, or 1 / 0 for a button going down / up
        Vec2 point;
        Vec2 from;           // where a path starts
        uint64_t steps = 0;  // of a path
        int finger = 0;
        int line = 0;
        double seconds = 0;  // of a frame time
    };

    // Parses a script; on a fault returns false with "<file>:<line>: <what>" in `error`.
    bool Parse(const std::string& text, const std::string& file, std::string& error);
    // Reads and parses a script file; a folder or an unreadable file is a fault.
    bool Load(const std::string& path, std::string& error);

    // Applies the actions due before the next frame runs; checks fail into `failures`.
    void Apply(Engine& engine, const std::vector<std::string>& log,
               std::vector<std::string>& failures);
    // The files of the screenshots that came due since the last call, in script order.
    std::vector<std::string> TakeScreenshots() { return std::exchange(screenshots, {}); }
    // Frames the script needs to finish.
    uint64_t Length() const { return length; }
    // How long the next frame lasts, as the script's frame times so far say.
    double FrameTime() const { return frameTime; }
    // The seed the script names, if it names one.
    bool HasSeed() const { return hasSeed; }
    uint64_t Seed() const { return seed; }

  private:
    std::vector<Action> actions;
    std::vector<std::string> screenshots;  // due, not yet taken
    size_t next = 0;
    uint64_t length = 0;
    std::string file;
    double frameTime = kFrameTime;
    bool hasSeed = false;
    uint64_t seed = 0;
};

}  // namespace rpg
