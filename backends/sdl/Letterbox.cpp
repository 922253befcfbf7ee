/*
 * Fits the largest 16:9 box into a window and maps points between the two through its offset and
 * scale. A window without area gives an empty box, for which ToCanvas returns a default point
 * instead of dividing by zero.
 */
#include "backends/sdl/Letterbox.h"

#include <cmath>
#include <cstdint>

namespace rpg {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
    // Cross-multiplied in 64 bits to avoid overflow. For 1000x500, 9000 > 8000, so the height
    // stays 500, the width becomes 889 and x is 55.
    if (int64_t(windowWidth) * 9 > int64_t(windowHeight) * 16) {
        box.height = windowHeight;
        box.width = int(std::lround(windowHeight * 16.0 / 9.0));
    } else {
        box.width = windowWidth;
        box.height = int(std::lround(windowWidth * 9.0 / 16.0));
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::ToWindow(Vec2 canvasPoint) const {
    float scale = Scale();
    return {float(x) + canvasPoint.x * scale, float(y) + canvasPoint.y * scale};
}

Vec2 Letterbox::ToCanvas(Vec2 windowPoint) const {
    float scale = Scale();
    if (scale <= 0) return {};
    return {(windowPoint.x - float(x)) / scale, (windowPoint.y - float(y)) / scale};
}

}  // namespace rpg
