#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "backends/sdl/PremultipliedImage.h"

namespace rpg {

class Painter;

// SDL's software renderer scales or colours a blended copy pixel by pixel in a slow path, about
// six times the cost of a plain one. A copy into the window that stays the same for two frames
// in a row (a widget's image, scaled up and faded) is made once into a texture of its own, at
// its size and colour, and then copied plainly; one that changes every frame is left alone, and
// one not drawn in a frame gives its texture back. Where the window's pixels can be reached, the
// copy is kept premultiplied instead and blended there, several pixels at a time, by our own
// loop: SDL's blends a pixel at a time.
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
        // Neither until seen twice.
        SDL_Texture* made = nullptr;
        std::unique_ptr<PremultipliedImage> image;
        uint64_t lastUsed = 0;
    };

    // Scales and colours the copy once into a texture, read back into an image when `image`.
    void Make(const Key& key, Entry& entry, bool image);
    // False when the window's pixels cannot be reached this frame.
    bool Blend(const PremultipliedImage& image, const SDL_FRect& target);

    Painter& painter;
    std::unordered_map<Key, Entry, Hash> entries;
    uint64_t frame = 0;
};

}  // namespace rpg
