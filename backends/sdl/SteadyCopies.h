#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace rpg {

class Painter;

// SDL's software renderer scales or colours a blended copy pixel by pixel in a slow path, about
// six times the cost of a plain one. A copy into the window that stays the same for two frames
// in a row (a widget's image, scaled up and faded) is made once into a texture of its own, at
// its size and colour, and then copied plainly; one that changes every frame is left alone, and
// one not drawn in a frame gives its texture back.
class SteadyCopies {
  public:
    explicit SteadyCopies(Painter& painter) : painter(painter) {}
    ~SteadyCopies() { Forget(); }
    SteadyCopies(const SteadyCopies&) = delete;
    SteadyCopies& operator=(const SteadyCopies&) = delete;

    // False when the copy is not one for it: the caller copies as usual.
    bool Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target);
    void EndFrame();
    // The renderer lost every texture.
    void Forget();
    size_t Size() const { return entries.size(); }

  private:
    struct Key {
        SDL_Texture* texture;
        SDL_Rect source;
        int width, height;
        Uint8 r, g, b, a;
        bool operator==(const Key& other) const;
    };
    struct Hash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* made = nullptr;  // nullptr until seen twice
        uint64_t lastUsed = 0;
    };

    SDL_Texture* Make(const Key& key);

    Painter& painter;
    std::unordered_map<Key, Entry, Hash> entries;
    uint64_t frame = 0;
};

}  // namespace rpg
