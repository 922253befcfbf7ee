#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "backends/sdl/Painter.h"

namespace rpg {

// One texture per atlas image, loaded with SDL2_image on first use. An image not drawn for
// kKeepFrames frames gives its texture back, so that the textures follow the area being played
// (a battle's backdrops go some time after it), not every area seen. An image that fails to load
// is reported once and draws nothing.
class TextureLibrary {
  public:
    static constexpr uint64_t kKeepFrames = 600;

    explicit TextureLibrary(Painter& painter) : painter(painter) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    SDL_Texture* Find(const std::string& imagePath);
    // Called after a frame draws: images long undrawn give their textures back.
    void EndFrame();
    // The textures went with the renderer's device: they load again on next use.
    void Forget();
    size_t Textures() const;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr when it failed, which stays remembered
        uint64_t lastUsed = 0;           // the frame
    };

    Painter& painter;
    std::unordered_map<std::string, Entry> textures;
    const std::string* lastPath = nullptr;  // sprites of one atlas come in runs
    Entry* lastEntry = nullptr;
    uint64_t frame = 0;
};

}  // namespace rpg
