/*
 * Turns an axis reading into timed scroll steps.
 */
#include "Scripts/common/HeldRepeat.h"

namespace rpg {

int HeldRepeat::Step(float axis, float delta, float delay, float interval) {
    int direction = axis > 0.5f ? 1 : axis < -0.5f ? -1 : 0;
    if (direction == 0) {
        held = 0;
        return 0;
    }
    if (direction != held) {
        held = direction;
        next = delay;
        return direction;
    }
    next -= delta;
    if (next > 0) return 0;
    // Adding keeps the overshoot: at -0.02 with an interval of 0.1, the next step is due in 0.08.
    next += interval;
    return direction;
}

}  // namespace rpg
