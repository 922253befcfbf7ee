#pragma once

#include <cstdint>

namespace rpg::Random {

// Uniform over [min, max): the upper end is never drawn; returns min when max <= min.
int Range(int min, int max);
// Uniform over [min, max]: both ends can be drawn.
float Range(float min, float max);
void Seed(uint64_t seed);

}  // namespace rpg::Random
