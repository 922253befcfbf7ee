#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/Painter.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureLibrary.h"
#include "backends/sdl/TileChunkCache.h"
#include "backends/sdl/WorldView.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"

namespace rpg {

// Draws the frame's list with an SDL renderer: black, the camera's background in its viewport,
// the world through the camera, then the canvas scaled into the 16:9 letterbox. It does not
// present, so that a screenshot can read the frame first.
class SdlRenderer final : public RenderTarget {
  public:
    SdlRenderer(SDL_Renderer* renderer, TextCache::FontResolver resolveFont);

    // The letterbox's size: the screen the game sees is always 16:9.
    ScreenSize Size() const override;
    void Render(const DrawList& list) override;

    Letterbox Box() const;
    const RenderCounts& Counts() const { return painter.Counts(); }
    size_t CachedTexts() const { return texts.Size(); }
    size_t ChunkTextures() const { return tiles.ChunkTextures(); }

    // SDL_RENDER_TARGETS_RESET: the chunks' pixels are gone.
    void TargetsReset() { tiles.Invalidate(); }
    // SDL_RENDER_DEVICE_RESET: every texture is gone.
    void DeviceReset();

  private:
    static SDL_Rect WorldArea(const CameraView& camera, const Letterbox& box);
    void DrawWorld(const DrawList& list, const SDL_Rect& area, bool fillBackground);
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
    std::vector<SDL_Rect> clips;  // the letterbox first
};

}  // namespace rpg
