/*
 * Sends drawing to an SDL renderer and tallies what it costs, keeping its own record of the
 * target, the clip and the window's size so that written pixels can be counted. BeginFrame sets
 * that size, which both the count and WindowPixels rely on, so it has to come before a frame's
 * drawing. With the software renderer, unturned copies are offered to SteadyCopies first and
 * blended fills go into the window's memory; when either way is closed, SDL draws.
 */
#include "backends/sdl/Painter.h"

#include <cmath>

#include "backends/sdl/BlendedFill.h"
#include "backends/sdl/SteadyCopies.h"

namespace rpg {

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* output) : renderer(renderer), output(output) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software) steady = std::make_unique<SteadyCopies>(*this);
}

// Defined here, where SteadyCopies is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Painter::~Painter() = default;

void Painter::EndFrame() {
    if (steady) steady->EndFrame();
}

void Painter::Forget() {
    if (steady) steady->Forget();
}

void Painter::BeginFrame(int windowWidth, int windowHeight) {
    window = {0, 0, windowWidth, windowHeight};
    SetTarget(nullptr);
}

void Painter::SetTarget(SDL_Texture* texture) {
    // Asks SDL for the current target instead of trusting the member, so a target set elsewhere is
    // noticed and a needless switch is skipped.
    if (texture != SDL_GetRenderTarget(renderer)) SDL_SetRenderTarget(renderer, texture);
    target = texture;
    SetClip(nullptr);
}

void Painter::SetClip(const SDL_Rect* area) {
    SDL_RenderSetClipRect(renderer, area);
    clip = area ? std::optional<SDL_Rect>(*area) : std::nullopt;
}

void Painter::CountWindowPixels(const SDL_FRect& area) {
    if (target) return;
    // Rounds the edges, not the size, so that areas side by side share an edge and no pixel counts
    // twice: x 0.4 with w 1.2 covers 0 to 2, and its neighbour from 1.6 to 2.8 covers 2 to 3.
    long left = std::lround(area.x), top = std::lround(area.y);
    SDL_Rect drawn{int(left), int(top), int(std::lround(area.x + area.w) - left),
                   int(std::lround(area.y + area.h) - top)};
    SDL_Rect shown{0, 0, 0, 0};
    if (!SDL_IntersectRect(&drawn, &window, &shown)) return;
    if (clip && !SDL_IntersectRect(&shown, &*clip, &shown)) return;
    counts.windowPixels += uint64_t(shown.w) * uint64_t(shown.h);
}

void Painter::Fill(const SDL_FRect& area, SDL_Color color, SDL_BlendMode blend) {
    if (blend == SDL_BLENDMODE_BLEND) {
        if (SDL_Surface* pixels = WindowPixels()) {
            // Where SDL's software renderer fills: it cuts towards zero.
            SDL_Rect filled{int(area.x), int(area.y), std::max(int(area.w), 1),
                            std::max(int(area.h), 1)};
            // BlendedFill writes straight to memory, so the area is cut to the clip and then to
            // the surface first.
            SDL_Rect bounds{0, 0, pixels->w, pixels->h};
            if (clip && !SDL_IntersectRect(&filled, &*clip, &filled)) return;
            if (SDL_IntersectRect(&filled, &bounds, &filled)) BlendedFill(pixels, filled, color);
            CountWindowPixels(area);
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &area);
    CountWindowPixels(area);
}

void Painter::Clear(SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer);
    if (!target) counts.windowPixels += uint64_t(window.w) * uint64_t(window.h);
}

void Painter::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target) {
    if (steady && steady->Copy(texture, source, target)) return;
    ++counts.copies;
    SDL_RenderCopyF(renderer, texture, &source, &target);
    // The parameter hides the member of the same name here; CountWindowPixels still tests the
    // member, so copies into a texture add no window pixels.
    CountWindowPixels(target);
}

void Painter::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                   double clockwiseDegrees, const SDL_FPoint& centre, SDL_RendererFlip flip) {
    // The software renderer turns and mirrors through scratch surfaces: only when asked.
    if (clockwiseDegrees == 0 && flip == SDL_FLIP_NONE) {
        Copy(texture, source, target);
        return;
    }
    ++counts.copies;
    SDL_RenderCopyExF(renderer, texture, &source, &target, clockwiseDegrees, &centre, flip);
    // Counted as the upright rectangle, whatever the angle.
    CountWindowPixels(target);
}

SDL_Surface* Painter::WindowPixels() {
    if (!software || target) return nullptr;
    // The software renderer draws a window into the window's own surface.
    SDL_Window* shown = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = shown ? SDL_GetWindowSurface(shown) : output;
    // A size other than this frame's would mean that drawing coordinates are not the surface's
    // pixels; the caller then falls back to SDL.
    if (!surface || SDL_MUSTLOCK(surface) || surface->w != window.w || surface->h != window.h)
        return nullptr;
    Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    // SDL batches its drawing. Without the flush, commands queued earlier would run after the
    // caller's direct writes and cover them.
    SDL_RenderFlush(renderer);
    return surface;
}

void Painter::CountDirectCopy(const SDL_FRect& target) {
    ++counts.copies;
    CountWindowPixels(target);
}

SDL_Texture* Painter::CreateTexture(int width, int height, SDL_TextureAccess access,
                                    Uint32 format) {
    ++counts.texturesCreated;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* Painter::TextureFromSurface(SDL_Surface* surface) {
    ++counts.texturesCreated;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The colour and alpha stay set on the texture until changed, so a texture shared between copies
// needs them set again for each look. A channel of 0.5 becomes 128.
void ModulateTexture(SDL_Texture* texture, float r, float g, float b, float a) {
    SDL_SetTextureColorMod(texture, ColorByte(r), ColorByte(g), ColorByte(b));
    SDL_SetTextureAlphaMod(texture, ColorByte(a));
}

}  // namespace rpg
