#include "backends/sdl/PremultipliedImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rpg {

namespace {

// Four pixels: as words, as their channels a byte each, and those widened.
using Words = Uint32 __attribute__((vector_size(16)));
using Bytes = Uint8 __attribute__((vector_size(16)));
using Channels = Uint16 __attribute__((vector_size(32)));

// What a premultiplied pixel keeps of the one under it, in 256ths, from its own alpha: a pixel
// that was opaque keeps none, and one whose alpha was a (0 < a < 255) became a - 1.
Uint32 Kept(Uint32 alpha) {
    return alpha == 255 ? 0 : 254 - alpha;
}

Uint32 BlendPixel(Uint32 colour, Uint32 under) {
    Uint32 kept = Kept(colour >> 24), out = 0;
    // No channel overflows: a colour is at most 255 - kept * 255 / 256 of it.
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((colour >> shift) & 0xff) + (((under >> shift) & 0xff) * kept >> 8)) << shift;
    return out;
}

void BlendRun(const Uint32* colour, Uint32* under, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Words over, below;
        std::memcpy(&over, colour + i, sizeof over);
        std::memcpy(&below, under + i, sizeof below);
        Words alpha = over >> 24;
        alpha |= alpha << 8;
        alpha |= alpha << 16;
        Bytes each = std::bit_cast<Bytes>(alpha);
        Bytes kept = (254 - each) & std::bit_cast<Bytes>(each != 255);
        Channels stays = (__builtin_convertvector(std::bit_cast<Bytes>(below), Channels) *
                          __builtin_convertvector(kept, Channels)) >>
                         8;
        Bytes out = std::bit_cast<Bytes>(over) + __builtin_convertvector(stays, Bytes);
        std::memcpy(under + i, &out, sizeof out);
    }
    for (; i < count; ++i)
        under[i] = BlendPixel(colour[i], under[i]);
}

Uint32 Premultiplied(Uint32 pixel) {
    Uint32 alpha = pixel >> 24;
    // SDL copies an opaque pixel: its sum would miss by one.
    if (alpha == 255) return pixel;
    Uint32 made = (alpha * 255 >> 8) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        made |= (((pixel >> shift) & 0xff) * alpha >> 8) << shift;
    return made;
}

}  // namespace

PremultipliedImage::PremultipliedImage(int width, int height) : width(width), height(height) {
    rowRuns.reserve(size_t(height) + 1);
    rowRuns.push_back(0);
}

void PremultipliedImage::AddRow(const Uint32* pixels) {
    size_t firstRun = runs.size(), firstColour = colour.size();
    // SDL leaves the pixel under a clear one be: a clear pixel ends a run.
    for (int x = 0; x < width;) {
        if ((pixels[x] >> 24) == 0) {
            ++x;
            continue;
        }
        Run run{x, 0, colour.size()};
        for (; x < width && (pixels[x] >> 24) != 0; ++x, ++run.count)
            colour.push_back(Premultiplied(pixels[x]));
        runs.push_back(run);
    }
    if (SameAsRowAbove(firstRun)) {
        // A copy scaled up repeats its rows: the row above's pixels serve this one too.
        colour.resize(firstColour);
        size_t above = rowRuns[rowRuns.size() - 2];
        for (size_t i = firstRun; i < runs.size(); ++i)
            runs[i].first = runs[above + i - firstRun].first;
    }
    rowRuns.push_back(runs.size());
}

bool PremultipliedImage::SameAsRowAbove(size_t firstRun) const {
    if (rowRuns.size() < 2) return false;
    size_t above = rowRuns[rowRuns.size() - 2];
    if (firstRun - above != runs.size() - firstRun) return false;
    for (size_t i = firstRun; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const Run& other = runs[above + i - firstRun];
        if (run.x != other.x || run.count != other.count ||
            !std::equal(colour.begin() + ptrdiff_t(run.first),
                        colour.begin() + ptrdiff_t(run.first + size_t(run.count)),
                        colour.begin() + ptrdiff_t(other.first)))
            return false;
    }
    return true;
}

void PremultipliedImage::Done() {
    colour.shrink_to_fit();
    runs.shrink_to_fit();
}

void PremultipliedImage::BlendOnto(SDL_Surface* surface, int x, int y, const SDL_Rect& clip) const {
    SDL_Rect placed{x, y, width, height}, bounds{0, 0, surface->w, surface->h}, shown;
    if (!SDL_IntersectRect(&placed, &clip, &shown) || !SDL_IntersectRect(&shown, &bounds, &shown))
        return;
    auto under = [&](int line) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                         ptrdiff_t(line) * surface->pitch) +
               x;
    };
    for (int line = shown.y; line < shown.y + shown.h; ++line) {
        size_t row = size_t(line - y);
        // The window's pixels were just written past the caches: ask for the next row's early.
        if (line + 1 < shown.y + shown.h)
            for (size_t i = rowRuns[row + 1]; i < rowRuns[row + 2]; ++i)
                for (int pixel = runs[i].x; pixel < runs[i].x + runs[i].count; pixel += 16)
                    __builtin_prefetch(under(line + 1) + pixel, 1);
        for (size_t i = rowRuns[row]; i < rowRuns[row + 1]; ++i) {
            const Run& run = runs[i];
            int first = std::max(run.x, shown.x - x);
            int end = std::min(run.x + run.count, shown.x + shown.w - x);
            if (first < end)
                BlendRun(colour.data() + run.first + size_t(first - run.x), under(line) + first,
                         end - first);
        }
    }
}

}  // namespace rpg
