#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "backends/sdl/Painter.h"

namespace rpg {

// One texture per atlas image, loaded with SDL2_image on first use and kept. An image that fails
// to load is reported once and draws nothing.
class TextureLibrary {
  public:
    explicit TextureLibrary(Painter& painter) : painter(painter) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    SDL_Texture* Find(const std::string& imagePath);
    // The textures went with the renderer's device: they load again on next use.
    void Forget();

  private:
    Painter& painter;
    std::unordered_map<std::string, SDL_Texture*> textures;
    const std::string* lastPath = nullptr;  // sprites of one atlas come in runs
    SDL_Texture* lastTexture = nullptr;
};

}  // namespace rpg
