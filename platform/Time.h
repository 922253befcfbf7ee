#pragma once

#include <cstdint>

namespace rpg::Time {

// The running engine's clock; the engine writes it, everything else reads it through the
// functions below.
struct Clock {
    float delta = 0;
    float fixedDelta = 0.02f;
    double now = 0;
    uint64_t frame = 0;
};
extern Clock clock;

// Seconds since the previous frame (fixed 1/60 in headless runs).
inline float Delta() {
    return clock.delta;
}
// Seconds of one physics step.
inline float FixedDelta() {
    return clock.fixedDelta;
}
// Seconds since the game started, at the start of this frame.
inline double Now() {
    return clock.now;
}
// Frames begun since the game started; the first frame is 1.
inline uint64_t Frame() {
    return clock.frame;
}

}  // namespace rpg::Time
