/*
 * Loads atlas images into textures on demand and destroys those that go undrawn for more than
 * kKeepFrames frames. Find stamps an entry with the current frame and remembers it as the last one
 * used; EndFrame advances the frame and has to clear that shortcut when it erases the entry behind
 * it.
 */
#include "backends/sdl/TextureLibrary.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace rpg {

TextureLibrary::~TextureLibrary() {
    Forget();
}

SDL_Texture* TextureLibrary::Find(const std::string& imagePath) {
    if (lastPath && *lastPath == imagePath) {
        lastEntry->lastUsed = frame;
        return lastEntry->texture;
    }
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
        // A null texture is stored as well, which keeps a bad image from being read and reported
        // again on each call.
        it = textures.emplace(imagePath, Entry{texture, frame}).first;
    }
    it->second.lastUsed = frame;
    // Pointers into an unordered_map survive its rehashing, so these two hold until the entry
    // itself is erased.
    lastPath = &it->first;
    lastEntry = &it->second;
    return lastEntry->texture;
}

void TextureLibrary::EndFrame() {
    ++frame;
    for (auto it = textures.begin(); it != textures.end();) {
        Entry& entry = it->second;
        if (!entry.texture || frame - entry.lastUsed <= kKeepFrames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(entry.texture);
        if (lastEntry == &entry) {
            lastPath = nullptr;
            lastEntry = nullptr;
        }
        it = textures.erase(it);
    }
}

void TextureLibrary::Forget() {
    for (auto& [path, entry] : textures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures.clear();
    lastPath = nullptr;
    lastEntry = nullptr;
}

size_t TextureLibrary::Textures() const {
    size_t count = 0;
    for (const auto& [path, entry] : textures)
        count += entry.texture != nullptr;
    return count;
}

}  // namespace rpg
