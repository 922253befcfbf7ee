#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/Painter.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureLibrary.h"
#include "backends/sdl/TileChunkCache.h"
#include "backends/sdl/WorldCanvas.h"
#include "backends/sdl/WorldView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"

namespace rpg {

// Draws the frame's list with an SDL renderer: the world through the camera at the world's own
// pixel size (the camera's background under it), copied scaled into the camera's viewport with
// black around it, then the canvas at the window's resolution into the 16:9 letterbox, so that
// text stays sharp. It does not present, so that a screenshot can read the frame first.
class SdlRenderer final : public RenderTarget {
  public:
    // `output`: the surface of a software renderer made for a surface instead of a window.
    SdlRenderer(SDL_Renderer* renderer, TextCache::FontResolver resolveFont,
                SDL_Surface* output = nullptr);

    // The letterbox's size: the screen the game sees is always 16:9.
    ScreenSize Size() const override;
    void Render(const DrawList& list) override;

    Letterbox Box() const;
    const RenderCounts& Counts() const { return painter.Counts(); }
    size_t CachedTexts() const { return texts.Size(); }
    size_t ChunkTextures() const { return tiles.ChunkTextures(); }
    size_t OpaqueChunks() const { return tiles.OpaqueChunks(); }
    size_t ChunkPixels() const { return tiles.ChunkPixels(); }
    size_t AtlasTextures() const { return atlases.Textures(); }

    // SDL_RENDER_TARGETS_RESET: the chunks' and the steady copies' pixels are gone (the world's
    // are drawn anew anyway).
    void TargetsReset() {
        tiles.Invalidate();
        painter.Forget();
    }
    // SDL_RENDER_DEVICE_RESET: every texture is gone.
    void DeviceReset();

  private:
    static SDL_Rect WorldArea(const CameraView& camera, const Letterbox& box);
    void FillAround(const SDL_Rect& area, int width, int height);
    // The finest sprites' pixels a world unit: the world's own pixel size.
    float NativePixelsPerUnit(const DrawList& list);
    // Whether a sprite covers the whole view (a battle screen): the world's texture then follows
    // the camera's pixel grid, or the sprite's edges would stop short of the window's by part of
    // a world pixel while the world behind it glides.
    static bool Backdrop(const DrawList& list, const SDL_Rect& area, float pixelsPerUnit);
    // False when there is nothing to draw or no texture to draw into.
    bool ComposeWorld(const DrawList& list, const SDL_Rect& area);
    void DrawSprite(const WorldCommand& command, const WorldView& view);
    void DrawScreen(const ScreenList& screen, const Letterbox& box);
    void DrawImage(const ScreenCommand& command, const Letterbox& box);
    void DrawText(const ScreenList& screen, const ScreenCommand& command, const Letterbox& box);
    void PushClip(SDL_FRect area);
    void PopClip();
    bool Clipped() const { return clips.back().w <= 0 || clips.back().h <= 0; }

    Painter painter;
    TextureLibrary atlases;
    TileChunkCache tiles;
    TextCache texts;
    WorldCanvas world;
    std::vector<SDL_Rect> clips;  // the letterbox first
};

}  // namespace rpg
