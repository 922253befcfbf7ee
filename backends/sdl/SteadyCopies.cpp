/*
 * Spares the renderer from scaling and tinting the same picture every frame. Copy recognises a
 * copy that repeats, has Make bake its result once, and from then on draws that result unscaled; a
 * false return means nothing was drawn and the caller has to do it. The result is either a texture
 * or, where the window's pixels can be reached, a premultiplied image blended by the processor.
 * EndFrame must run once a frame, since its counter decides what counts as steady and what is
 * dropped.
 */
#include "backends/sdl/SteadyCopies.h"

#include <functional>
#include <vector>

#include "backends/sdl/Painter.h"

namespace rpg {

bool SteadyCopies::Key::operator==(const Key& o) const {
    return texture == o.texture && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width &&
           height == o.height && r == o.r && g == o.g && b == o.b && a == o.a;
}

size_t SteadyCopies::Hash::operator()(const Key& k) const {
    size_t hash = std::hash<const void*>()(k.texture);
    // Takes in the same fields that equality compares, so equal keys hash alike; the four colour
    // bytes are packed into one int.
    for (int value : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height,
                      (k.r << 24) | (k.g << 16) | (k.b << 8) | k.a})
        hash = hash * 1000003u ^ std::hash<int>()(value);
    return hash;
}

bool SteadyCopies::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    if (painter.Target() || blend != SDL_BLENDMODE_BLEND) return false;
    // The size the software renderer scales to: it cuts towards zero.
    Key key{texture, source, int(target.w), int(target.h), 255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &key.r, &key.g, &key.b);
    SDL_GetTextureAlphaMod(texture, &key.a);
    // An unscaled, untinted copy has nothing to bake.
    bool plain = key.width == source.w && key.height == source.h && key.r == 255 && key.g == 255 &&
                 key.b == 255 && key.a == 255;
    if (plain || key.width <= 0 || key.height <= 0) return false;
    auto [it, added] = entries.try_emplace(key);
    Entry& entry = it->second;
    // Steady means seen before in this frame or the last one: first used in frame 7, a copy is
    // baked when it returns in frame 8. A one-off, or a size that changes every frame, is never
    // baked.
    bool steady = !added && entry.lastUsed + 1 >= frame;
    entry.lastUsed = frame;
    if (!steady && !entry.made && !entry.image) return false;
    if (!entry.made && !entry.image) Make(key, entry, painter.WindowPixels() != nullptr);
    SDL_FRect placed{target.x, target.y, float(key.width), float(key.height)};
    if (entry.image) return Blend(*entry.image, placed);
    // Make failed and left the entry empty; the caller draws this time and the next use tries
    // again.
    if (!entry.made) return false;
    painter.Copy(entry.made, {0, 0, key.width, key.height}, placed);
    return true;
}

bool SteadyCopies::Blend(const PremultipliedImage& image, const SDL_FRect& target) {
    SDL_Surface* window = painter.WindowPixels();
    if (!window) return false;
    const SDL_Rect* clip = painter.Clip();
    SDL_Rect everywhere{0, 0, window->w, window->h};
    // Where SDL would put it: it cuts towards zero.
    image.BlendOnto(window, int(target.x), int(target.y), clip ? *clip : everywhere);
    painter.CountDirectCopy(target);
    return true;
}

void SteadyCopies::Make(const Key& key, Entry& entry, bool image) {
    SDL_Texture* made = painter.CreateTexture(key.width, key.height, SDL_TEXTUREACCESS_TARGET);
    if (!made) return;
    // Scaled and coloured once, replacing the texture's pixels, with the clip kept for after.
    const SDL_Rect* clip = painter.Clip();
    // Copied by value, because switching targets may change the clip the pointer refers to.
    SDL_Rect kept = clip ? *clip : SDL_Rect{};
    painter.SetTarget(made);
    // Without blending, the source's alpha lands in the new texture unmixed, to be blended once
    // when the result is drawn. Copy has let through only blending textures, so restoring that
    // mode below is right.
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
    SDL_FRect whole{0, 0, float(key.width), float(key.height)};
    painter.Copy(key.texture, key.source, whole);
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_BLEND);
    if (image) {
        // A row at a time: the image takes the texture's place, not twice its room.
        auto premultiplied = std::make_unique<PremultipliedImage>(key.width, key.height);
        std::vector<Uint32> row(size_t(key.width));
        bool read = true;
        for (int y = 0; y < key.height && read; ++y) {
            SDL_Rect line{0, y, key.width, 1};
            read = SDL_RenderReadPixels(painter.Renderer(), &line, SDL_PIXELFORMAT_ARGB8888,
                                        row.data(), key.width * 4) == 0;
            premultiplied->AddRow(row.data());
        }
        premultiplied->Done();
        // A failed read discards the partial image, and the texture is kept as the result instead.
        if (read) entry.image = std::move(premultiplied);
    }
    painter.SetTarget(nullptr);
    painter.SetClip(clip ? &kept : nullptr);
    if (entry.image) {
        SDL_DestroyTexture(made);
        return;
    }
    // The tint is already in the pixels; applied again it would darken them twice.
    SDL_SetTextureColorMod(made, 255, 255, 255);
    SDL_SetTextureAlphaMod(made, 255);
    entry.made = made;
}

void SteadyCopies::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // The counter has already moved on. An entry last used in frame 5 survives the end of
        // frame 5, when 6 < 6 fails, and goes at the end of frame 6, when 6 < 7 holds.
        if (it->second.lastUsed + 1 < frame) {
            if (it->second.made) SDL_DestroyTexture(it->second.made);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SteadyCopies::Forget() {
    // Textures need destroying by hand; the images are freed with their entries.
    for (auto& [key, entry] : entries)
        if (entry.made) SDL_DestroyTexture(entry.made);
    entries.clear();
}

}  // namespace rpg
