#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/SdlRenderer.h"
#include "tests/support/TestContent.h"
#include "tests/window/GridLayer.h"

namespace rpg::test {

// A software renderer drawing into a surface: no display needed. Also writes a small atlas
// image whose sprites have known colours.
class SoftwareCanvas {
  public:
    // Without `direct`, the renderer cannot reach the surface's pixels and leaves all to SDL.
    SoftwareCanvas(int width, int height, bool direct = true);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    SdlRenderer& Target() { return *target; }
    // Draws the list and waits for the pixels.
    void Draw(const DrawList& list);
    SDL_Color Pixel(int x, int y) const;
    // Pixels in the rectangle that differ from `background`.
    int CountOtherThan(SDL_Rect area, SDL_Color background) const;

    // Quadrants of the 4x4 "quad" sprite: red, green (top), blue, yellow (bottom).
    static constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
        kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kCyan{0, 255, 255, 255},
        kBlack{0, 0, 0, 255};
    // 4 pixels a world unit; pivot in the centre.
    const Sprite& Quad() const { return sprites[0]; }
    const Sprite& Solid() const { return sprites[1]; }  // 4x4 magenta
    const Sprite& Tall() const { return sprites[2]; }   // 4x8 cyan, pivot at the bottom
    const Sprite& Frame() const { return sprites[3]; }  // 6x6: magenta border, cyan middle
    const Sprite& Glass() const { return sprites[4]; }  // 6x6 half-clear yellow, a clear middle
    // Pixels that differ from the other canvas's by more than `tolerance` in a channel.
    int Differences(const SoftwareCanvas& other, int tolerance) const;

  private:
    void WriteAtlas();

    TestContent folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> target;
    std::vector<Sprite> sprites;
};

// A draw list with a camera at `position` showing 11.25 units of height: 64 window pixels a unit
// on a 1280x720 screen.
DrawList WorldList(Vec2 position);
WorldCommand SpriteAt(const Sprite& sprite, Vec2 position);
WorldCommand TilesOf(const TileLayer& layer, uint64_t registration);

bool SameColor(SDL_Color a, SDL_Color b, int tolerance = 2);
// The canvas's pixel at (x, y) against the expected colour, with both in the message.
::testing::AssertionResult PixelIs(const SoftwareCanvas& canvas, int x, int y, SDL_Color expected);

}  // namespace rpg::test
