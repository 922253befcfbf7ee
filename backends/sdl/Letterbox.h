#pragma once

#include "platform/Math.h"

namespace rpg {

// The 16:9 part of a window that shows the game, centred, in window pixels; the bars around it
// stay black. The world and the 1280x720 canvas both fill it.
struct Letterbox {
    int x = 0, y = 0, width = 1280, height = 720;

    static Letterbox Fit(int windowWidth, int windowHeight);
    // Window pixels per canvas pixel.
    float Scale() const { return float(width) / 1280.0f; }
    Vec2 ToWindow(Vec2 canvasPoint) const;
    Vec2 ToCanvas(Vec2 windowPoint) const;
};

}  // namespace rpg
