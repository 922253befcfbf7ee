#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ScreenList.h"
#include "engine/render/TileLayer.h"
#include "platform/Math.h"
#include "platform/SortingLayer.h"
#include "platform/Sprite.h"

namespace rpg {

// What the main camera sees this frame.
struct CameraView {
    bool present = false;         // false: there is no active camera, and no world is drawn
    Vec2 position;                // world position of the view's centre
    float halfHeight = 0;         // world units
    float aspect = 16.0f / 9.0f;  // width over height of the viewport's part of the screen
    Rect viewport{0, 0, 1, 1};    // of the screen, 0 to 1 with y from the bottom; black outside
    Color background{0, 0, 0, 1};

    float HalfWidth() const { return halfHeight * aspect; }
};

// One world draw. Commands come in drawing order: by sorting layer, then order in layer, then
// tile layers before sprites, then sprites from the top of the world down, then by creation.
struct WorldCommand {
    enum class Kind : uint8_t { TileLayer, Sprite };
    Kind kind = Kind::Sprite;
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    uint64_t creationOrder = 0;        // of the renderer, or the tile layer's registration
    const Sprite* sprite = nullptr;    // Sprite
    const TileLayer* tiles = nullptr;  // TileLayer (the pointer is cleared when it goes away)
    Vec2 position;                     // Sprite: the world position of the sprite's pivot
    float rotation = 0;                // degrees, counter-clockwise
    Vec2 scale{1, 1};                  // never negative: mirroring is in the flips
    Color color;                       // the renderer's colour times the light's tint
    bool flipX = false, flipY = false;
};

// Everything one frame draws, rebuilt at the draw step. The headless run keeps the last one for
// tests; a backend draws it: black screen, the camera's background in its viewport, the world
// commands through the camera, then the screen commands over the canvas.
struct DrawList {
    uint64_t frame = 0;
    double time = 0;  // seconds at the start of the frame, for animated tiles
    int screenWidth = 1280, screenHeight = 720;  // pixels
    static constexpr float canvasWidth = 1280, canvasHeight = 720;
    CameraView camera;
    Color light;  // the tint the world commands already carry
    std::vector<WorldCommand> world;
    ScreenList screen;
};

}  // namespace rpg
