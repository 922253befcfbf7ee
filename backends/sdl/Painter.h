#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Sprite.h"

namespace rpg {

class SteadyCopies;

// What a renderer asked of SDL, counted so that tests can hold a steady frame to its budget.
struct RenderCounts {
    uint64_t copies = 0;           // texture copies, into the window and into textures
    uint64_t texturesCreated = 0;  // textures made, atlas, chunk, world and text alike
    uint64_t textsRendered = 0;    // strings rasterised by SDL2_ttf
    // Pixels of the window written by copies and fills: what the output costs.
    uint64_t windowPixels = 0;
};

// The one way the renderer's parts reach SDL's drawing calls, so that every copy, every new
// texture and every window pixel written is counted. It knows which target and clip are set.
// In SDL's software renderer, steady scaled or coloured copies into the window are made once,
// and the window's pixels can be written directly where SDL's blitters are slow.
class Painter {
  public:
    // `output`: the surface of a software renderer made for a surface instead of a window.
    explicit Painter(SDL_Renderer* renderer, SDL_Surface* output = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* Renderer() const { return renderer; }
    const RenderCounts& Counts() const { return counts; }
    // SDL's software renderer: every pixel costs the processor.
    bool Software() const { return software; }

    // The window's size for this frame; the window becomes the target, unclipped.
    void BeginFrame(int windowWidth, int windowHeight);
    void EndFrame();
    // The renderer lost every texture.
    void Forget();
    // nullptr: the window. The clip goes with the target.
    void SetTarget(SDL_Texture* texture);
    SDL_Texture* Target() const { return target; }
    void SetClip(const SDL_Rect* area);
    const SDL_Rect* Clip() const { return clip ? &*clip : nullptr; }
    // Pixels outside the target's own area are not written.
    void Fill(const SDL_FRect& area, SDL_Color color, SDL_BlendMode blend);
    // Fills the whole target, clip or not.
    void Clear(SDL_Color color);
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target);
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
              double clockwiseDegrees, const SDL_FPoint& centre, SDL_RendererFlip flip);
    // Nullptr (with SDL's error readable) when SDL refuses. Blended unless told otherwise.
    SDL_Texture* CreateTexture(int width, int height, SDL_TextureAccess access,
                               Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* TextureFromSurface(SDL_Surface* surface);
    void CountTextRendered() { ++counts.textsRendered; }

    // Software only, with the window the target: the window's pixels, with what SDL has queued
    // drawn first, so that writes to them land in the frame's order. Nullptr when they are not
    // 32-bit pixels with ARGB8888's colour channels, or cannot be reached.
    SDL_Surface* WindowPixels();
    // Counts a copy written into the window's pixels directly.
    void CountDirectCopy(const SDL_FRect& target);

  private:
    void CountWindowPixels(const SDL_FRect& area);

    SDL_Renderer* renderer;
    SDL_Surface* output;
    bool software = false;
    std::unique_ptr<SteadyCopies> steady;  // software only
    RenderCounts counts;
    SDL_Texture* target = nullptr;
    SDL_Rect window{0, 0, 0, 0};
    std::optional<SDL_Rect> clip;
};

// A colour channel from 0 to 1 as SDL's byte.
inline Uint8 ColorByte(float channel) {
    return Uint8(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Where a sprite lies in its atlas image.
inline SDL_Rect SpriteSource(const Sprite& sprite) {
    return {sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height};
}

// Multiplies a texture's pixels by a colour (0 to 1 channels) on its next copies.
void ModulateTexture(SDL_Texture* texture, float r, float g, float b, float a);

}  // namespace rpg
