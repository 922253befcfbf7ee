#include "backends/sdl/Painter.h"

namespace rpg {

void Painter::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target) {
    ++counts.copies;
    SDL_RenderCopyF(renderer, texture, &source, &target);
}

void Painter::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                   double clockwiseDegrees, const SDL_FPoint& centre, SDL_RendererFlip flip) {
    ++counts.copies;
    SDL_RenderCopyExF(renderer, texture, &source, &target, clockwiseDegrees, &centre, flip);
}

SDL_Texture* Painter::CreateTexture(int width, int height, SDL_TextureAccess access) {
    ++counts.texturesCreated;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* Painter::TextureFromSurface(SDL_Surface* surface) {
    ++counts.texturesCreated;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void ModulateTexture(SDL_Texture* texture, float r, float g, float b, float a) {
    SDL_SetTextureColorMod(texture, ColorByte(r), ColorByte(g), ColorByte(b));
    SDL_SetTextureAlphaMod(texture, ColorByte(a));
}

}  // namespace rpg
