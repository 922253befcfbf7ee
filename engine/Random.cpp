#include "platform/Random.h"

#include <random>

namespace rpg::Random {

namespace {
std::mt19937_64& Source() {
    static std::mt19937_64 source(0);
    return source;
}
}  // namespace

int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Source());
}

float Range(float min, float max) {
    if (max <= min) return min;
    // Drawn over the closed range by scaling a 53-bit integer draw, so `max` itself can come up.
    uint64_t draw = Source()() >> 11;
    double unit = double(draw) / double((uint64_t(1) << 53) - 1);
    return float(min + (double(max) - min) * unit);
}

void Seed(uint64_t seed) {
    Source().seed(seed);
}

}  // namespace rpg::Random
