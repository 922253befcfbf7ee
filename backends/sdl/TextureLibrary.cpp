#include "backends/sdl/TextureLibrary.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace rpg {

TextureLibrary::~TextureLibrary() {
    Forget();
}

SDL_Texture* TextureLibrary::Find(const std::string& imagePath) {
    if (lastPath && *lastPath == imagePath) return lastTexture;
    auto it = textures.find(imagePath);
    if (it == textures.end()) {
        SDL_Texture* texture = nullptr;
        if (SDL_Surface* surface = IMG_Load(imagePath.c_str())) {
            texture = painter.TextureFromSurface(surface);
            SDL_FreeSurface(surface);
        }
        if (!texture)
            Log::Error("Cannot load the atlas image " + imagePath + ": " + SDL_GetError() +
                       "; its sprites are not drawn");
        it = textures.emplace(imagePath, texture).first;
    }
    lastPath = &it->first;
    lastTexture = it->second;
    return lastTexture;
}

void TextureLibrary::Forget() {
    for (auto& [path, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    textures.clear();
    lastPath = nullptr;
    lastTexture = nullptr;
}

}  // namespace rpg
