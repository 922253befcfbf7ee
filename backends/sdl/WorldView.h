#pragma once

#include "platform/Math.h"

namespace rpg {

// How the camera maps the world onto the window: its viewport in window pixels and the world
// point at the viewport's top-left corner.
struct WorldView {
    float x = 0, y = 0, width = 0, height = 0;  // window pixels
    float left = 0, top = 0;                    // world units
    float scale = 1;                            // window pixels per world unit

    Vec2 ToWindow(Vec2 world) const {
        return {x + (world.x - left) * scale, y + (top - world.y) * scale};
    }
    float Right() const { return left + width / scale; }
    float Bottom() const { return top - height / scale; }
};

}  // namespace rpg
