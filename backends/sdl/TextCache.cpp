/*
 * Draws each requested string in white with SDL_ttf and hands out the texture until it has gone
 * unused for long enough. Find looks a request up, renders it on a miss through OpenFont,
 * BreakLines and the painter, and stamps the entry with the current frame. EndFrame advances that
 * frame and drops stale entries, so it has to run once per drawn frame for their ages to mean
 * anything. Failures are kept as entries without a texture.
 */
#include "backends/sdl/TextCache.h"

#include <functional>

#include "backends/sdl/TextLines.h"
#include "platform/Log.h"

namespace rpg {

namespace {

int TtfAlignment(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HorizontalAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case HorizontalAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

size_t TextCache::HashOf(std::string_view text, std::string_view font, int pixelSize, int wrapWidth,
                         HorizontalAlignment alignment, int visibleLength) {
    size_t hash = std::hash<std::string_view>()(text);
    // The shift makes the result depend on the order of the values, so a pixel size and a wrap
    // width that trade places tend to hash differently.
    auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6); };
    mix(std::hash<std::string_view>()(font));
    mix(size_t(pixelSize));
    mix(size_t(wrapWidth));
    mix(size_t(alignment));
    mix(size_t(visibleLength));
    return hash;
}

TextCache::~TextCache() {
    Forget();
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font);
}

void TextCache::Forget() {
    for (auto& [key, rendered] : entries)
        if (rendered.texture) SDL_DestroyTexture(rendered.texture);
    entries.clear();
}

const TextCache::Rendered& TextCache::Find(const Request& request) {
    auto it = entries.find(request);
    if (it == entries.end()) {
        Key key{std::string(request.text), std::string(request.font), request.pixelSize,
                request.wrapWidth,         request.alignment,         request.visibleLength};
        partsKept = partsKept || Partial(key);
        // A failed render is stored too, so it is not tried and logged again each frame while the
        // entry lives. Growing the map moves no entry: the reference returned holds until EndFrame
        // or Forget erases it.
        it = entries.emplace(std::move(key), Render(request)).first;
    }
    it->second.lastUsed = frame;
    return it->second;
}

bool TextCache::Partial(const Key& key) {
    return key.visibleLength >= 0 && size_t(key.visibleLength) < key.text.size();
}

void TextCache::EndFrame() {
    ++frame;
    bool sweep = frame % 60 == 0;
    if (!sweep && !partsKept) return;
    partsKept = false;
    for (auto it = entries.begin(); it != entries.end();) {
        bool partial = Partial(it->first);
        uint64_t idle = frame - it->second.lastUsed;
        // A part drawn in frame 10 has idle 1 at that frame's end and stays; undrawn in frame 11,
        // it has idle 2 and goes. A whole text last drawn in frame 0 has idle 600 at the sweep of
        // frame 600, which is not past kKeepFrames, and goes at 660.
        if (partial ? idle > 1 : sweep && idle > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            partsKept = partsKept || partial;
            ++it;
        }
    }
}

TTF_Font* TextCache::OpenFont(std::string_view name, int pixelSize) {
    auto file = fontFiles.find(name);
    if (file == fontFiles.end()) file = fontFiles.emplace(name, resolveFont(name)).first;
    if (file->second.empty()) return nullptr;
    auto key = std::make_pair(file->second, pixelSize);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        TTF_Font* font = TTF_OpenFont(file->second.c_str(), pixelSize);
        if (!font) Log::Error("Cannot open the font file " + file->second + ": " + TTF_GetError());
        // A failed open is remembered as nullptr, so the fault is logged once per file and size.
        it = fonts.emplace(key, font).first;
    }
    return it->second;
}

TextCache::Rendered TextCache::Render(const Request& request) {
    Rendered rendered;
    if (request.text.empty() || request.pixelSize <= 0) return rendered;
    TTF_Font* font = OpenFont(request.font, request.pixelSize);
    if (!font) return rendered;
    // The font is shared by requests of different alignments, so this is set before each render.
    TTF_SetFontWrappedAlign(font, TtfAlignment(request.alignment));
    std::string text(request.text);
    int wrapWidth = std::max(request.wrapWidth, 0);
    if (request.visibleLength >= 0) {
        // The shown part breaks where the whole text does, at breaks of our own.
        text = BreakLines(font, std::move(text), wrapWidth)
                   .substr(0, std::min(size_t(request.visibleLength), request.text.size()));
        // The breaks are in the text by now, so SDL_ttf must not wrap it again. If "one two"
        // breaks at its space and visibleLength is 5, what is left is "one", a line break and "t".
        wrapWidth = 0;
        if (text.empty()) return rendered;
    }
    painter.CountTextRendered();
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, Uint32(wrapWidth));
    if (!surface) {
        Log::Error("Cannot render the text \"" + text + "\": " + TTF_GetError());
        return rendered;
    }
    rendered.texture = painter.TextureFromSurface(surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!rendered.texture)
        Log::Error("Cannot make a texture of the text \"" + text + "\": " + SDL_GetError());
    return rendered;
}

}  // namespace rpg
