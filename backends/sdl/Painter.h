#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/Sprite.h"

namespace rpg {

// What a renderer asked of SDL, counted so that tests can hold a steady frame to its budget.
struct RenderCounts {
    uint64_t copies = 0;           // texture copies
    uint64_t texturesCreated = 0;  // textures made, atlas, chunk and text alike
    uint64_t textsRendered = 0;    // strings rasterised by SDL2_ttf
};

// The one way the renderer's parts reach SDL's texture calls, so that every copy and every new
// texture is counted.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer) : renderer(renderer) {}

    SDL_Renderer* Renderer() const { return renderer; }
    const RenderCounts& Counts() const { return counts; }

    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target);
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
              double clockwiseDegrees, const SDL_FPoint& centre, SDL_RendererFlip flip);
    // Nullptr (with SDL's error readable) when SDL refuses.
    SDL_Texture* CreateTexture(int width, int height, SDL_TextureAccess access);
    SDL_Texture* TextureFromSurface(SDL_Surface* surface);
    void CountTextRendered() { ++counts.textsRendered; }

  private:
    SDL_Renderer* renderer;
    RenderCounts counts;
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
