/*
 * Renders draw lists into a 32-bit surface in memory through SDL's software renderer, so tests can
 * read back single pixels. The constructor sets up fonts, surface, renderer and target, then
 * writes a small atlas to disk and registers its sprites. A test builds a list with the free
 * helpers and passes it to Draw, after which the pixel readers look at the same surface. Colour
 * comparisons all go through SameColor, which ignores alpha.
 */
#include "tests/window/SoftwareCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/widgets/FontAssets.h"

namespace rpg::test {

namespace {

void Fill(SDL_Surface* surface, SDL_Rect area, SDL_Color c) {
    SDL_FillRect(surface, &area, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height, bool direct) {
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    // The last argument decides whether the target gets the surface itself or must leave all
    // writes to SDL; drawing one list both ways lets Differences compare them.
    target = std::make_unique<SdlRenderer>(
        renderer,
        [](std::string_view name) {
            return std::string(kSystemFontDir) + "/" +
                   std::string(name.empty() ? "DejaVuSans" : name) + ".ttf";
        },
        direct ? surface : nullptr);
    WriteAtlas();
}

SoftwareCanvas::~SoftwareCanvas() {
    // The target's textures belong to the renderer, and the renderer draws into the surface, so
    // each goes before what it depends on.
    target.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}

void SoftwareCanvas::WriteAtlas() {
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Fill(atlas, {0, 0, 24, 8}, {0, 0, 0, 0});
    Fill(atlas, {0, 0, 2, 2}, kRed);
    Fill(atlas, {2, 0, 2, 2}, kGreen);
    Fill(atlas, {0, 2, 2, 2}, kBlue);
    Fill(atlas, {2, 2, 2, 2}, kYellow);
    Fill(atlas, {4, 0, 4, 4}, kMagenta);
    Fill(atlas, {8, 0, 4, 8}, kCyan);
    Fill(atlas, {12, 0, 6, 6}, kMagenta);
    Fill(atlas, {14, 2, 2, 2}, kCyan);
    Fill(atlas, {18, 0, 6, 6}, {255, 255, 0, 128});
    // SDL_FillRect overwrites without blending, so this punches a clear hole into the
    // half-transparent square filled just before.
    Fill(atlas, {20, 2, 2, 2}, {0, 0, 0, 0});
    std::string image = folder.Path("atlas.png");
    EXPECT_EQ(IMG_SavePNG(atlas, image.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(atlas);
    auto sprite = [&](const char* name, PixelRect rect, Vec2 pivot) {
        Sprite s;
        s.name = std::string("test#") + name;
        s.atlas = "test";
        s.spriteName = name;
        s.image = image;
        s.rect = rect;
        s.pivot = pivot;
        // Four pixels a unit make the 4x4 sprites one unit wide and the 4x8 one two units high.
        s.pixelsPerUnit = 4;
        sprites.push_back(s);
    };
    sprite("quad", {0, 0, 4, 4}, {0.5f, 0.5f});
    sprite("solid", {4, 0, 4, 4}, {0.5f, 0.5f});
    sprite("tall", {8, 0, 4, 8}, {0.5f, 0});
    sprite("frame", {12, 0, 6, 6}, {0.5f, 0.5f});
    sprite("glass", {18, 0, 6, 6}, {0.5f, 0.5f});
}

void SoftwareCanvas::Draw(const DrawList& list) {
    target->Render(list);
    // SDL may queue draw calls; the flush makes them reach the surface before Pixel reads it.
    SDL_RenderFlush(renderer);
}

SDL_Color SoftwareCanvas::Pixel(int x, int y) const {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to whole
    // pixels. The position must lie inside the surface.
    auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

int SoftwareCanvas::CountOtherThan(SDL_Rect area, SDL_Color background) const {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            count += !SameColor(Pixel(x, y), background);
    return count;
}

// Walks this canvas's size, so the other must be at least as large.
int SoftwareCanvas::Differences(const SoftwareCanvas& other, int tolerance) const {
    int count = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            count += !SameColor(Pixel(x, y), other.Pixel(x, y), tolerance);
    return count;
}

DrawList WorldList(Vec2 position) {
    DrawList list;
    list.camera.present = true;
    list.camera.position = position;
    // The view is 11.25 units high: on 720 rows, 64 window pixels a unit.
    list.camera.halfHeight = 5.625f;
    return list;
}

WorldCommand SpriteAt(const Sprite& sprite, Vec2 position) {
    WorldCommand command;
    // Only the address is kept, so the sprite must outlive the command.
    command.sprite = &sprite;
    command.position = position;
    return command;
}

WorldCommand TilesOf(const TileLayer& layer, uint64_t registration) {
    WorldCommand command;
    command.kind = WorldCommand::Kind::TileLayer;
    command.tiles = &layer;
    command.creationOrder = registration;
    // The origin is read now, while cells are reached through the pointer: a later Set shows in
    // the next draw.
    command.position = layer.Origin();
    return command;
}

bool SameColor(SDL_Color a, SDL_Color b, int tolerance) {
    // The channels promote to int, so a difference may be negative before abs: 127 against 128
    // passes at tolerance 1.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace rpg::test

namespace rpg::test {

::testing::AssertionResult PixelIs(const SoftwareCanvas& canvas, int x, int y, SDL_Color expected) {
    SDL_Color got = canvas.Pixel(x, y);
    if (SameColor(got, expected)) return ::testing::AssertionSuccess();
    auto text = [](SDL_Color c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
               ")";
    };
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << text(got)
                                         << ", expected " << text(expected);
}

}  // namespace rpg::test
