#pragma once

#include "platform/Math.h"

namespace rpg {

// Keeps x and y within [lowest, highest], z unchanged: below the lower limit takes it, else above
// the upper one takes that. Equal limits mean none were ever set, and leave the point free, so
// that an object is not pinned to the origin before its first map.
inline Vec3 ClampInside(Vec3 point, Vec3 lowest, Vec3 highest) {
    if (lowest == highest) return point;
    auto clamp = [](float v, float low, float high) { return v < low ? low : v > high ? high : v; };
    return {clamp(point.x, lowest.x, highest.x), clamp(point.y, lowest.y, highest.y), point.z};
}

}  // namespace rpg
