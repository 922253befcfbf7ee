#pragma once

#include <cstdint>

namespace rpg::Time {

// Seconds since the previous frame (fixed 1/60 in headless runs).
float Delta();
// Seconds of one physics step.
float FixedDelta();
// Seconds since the game started, at the start of this frame.
double Now();
// Frames begun since the game started; the first frame is 1.
uint64_t Frame();

}  // namespace rpg::Time
