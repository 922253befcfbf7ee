#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "backends/sdl/Painter.h"
#include "platform/TextAlignment.h"

namespace rpg {

// Rendered strings kept as textures, by text, font, pixel size, wrap width and alignment; the
// colour is applied when they are copied, so a fading label renders once. A text not drawn for
// kKeepFrames frames gives its texture back.
class TextCache {
  public:
    static constexpr uint64_t kKeepFrames = 600;
    // The file of a font name ("" for the default font); "" when there is none, with the fault
    // logged by the resolver.
    using FontResolver = std::function<std::string(std::string_view fontName)>;

    TextCache(Painter& painter, FontResolver resolveFont)
        : painter(painter), resolveFont(std::move(resolveFont)) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Request {
        std::string_view text, font;
        int pixelSize = 0;
        int wrapWidth = 0;  // window pixels; 0 breaks lines only at '\n'
        HorizontalAlignment alignment = HorizontalAlignment::Left;
        // Bytes of the text that show, lines broken as for the whole text; -1 for all of it.
        int visibleLength = -1;
    };
    // A text typed out is drawn at a new length almost every frame: only the parts drawn in the
    // last frame are kept.
    const Rendered& Find(const Request& request);
    void EndFrame();
    // The renderer lost every texture.
    void Forget();
    size_t Size() const { return entries.size(); }

  private:
    struct Key {
        std::string text, font;
        int pixelSize, wrapWidth;
        HorizontalAlignment alignment;
        int visibleLength;
    };
    // Keys and requests hash and compare alike, so that a lookup copies no string.
    static size_t HashOf(std::string_view text, std::string_view font, int pixelSize, int wrapWidth,
                         HorizontalAlignment alignment, int visibleLength);
    struct Hash {
        using is_transparent = void;
        template <class K>
        size_t operator()(const K& k) const {
            return HashOf(k.text, k.font, k.pixelSize, k.wrapWidth, k.alignment, k.visibleLength);
        }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.pixelSize == b.pixelSize && a.wrapWidth == b.wrapWidth &&
                   a.alignment == b.alignment && a.visibleLength == b.visibleLength &&
                   std::string_view(a.text) == b.text && std::string_view(a.font) == b.font;
        }
    };

    Rendered Render(const Request& request);
    static bool Partial(const Key& key);
    TTF_Font* OpenFont(std::string_view name, int pixelSize);

    Painter& painter;
    FontResolver resolveFont;
    std::map<std::string, std::string, std::less<>> fontFiles;  // by font name
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;     // by file and pixel size
    std::unordered_map<Key, Rendered, Hash, Equal> entries;
    bool partsKept = false;  // some entry shows only a part of its text
    uint64_t frame = 0;
};

}  // namespace rpg
