#include "backends/sdl/BlendedFill.h"

#include <bit>
#include <cstring>

namespace rpg {

namespace {

// Four pixels: their channels a byte each, and those widened.
using Bytes = Uint8 __attribute__((vector_size(16)));
using Channels = Uint16 __attribute__((vector_size(32)));

// Exactly a / 255 for any product of two channels.
constexpr Uint32 Over255(Uint32 a) {
    return (a + 1 + (a >> 8)) >> 8;
}

}  // namespace

void BlendedFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color) {
    // The colour weighed by its alpha once, in ARGB8888's order; the alpha goes on as it is.
    Uint32 kept = 255u - color.a;
    Uint32 colour = Uint32(color.a) << 24 | Over255(Uint32(color.r) * color.a) << 16 |
                    Over255(Uint32(color.g) * color.a) << 8 | Over255(Uint32(color.b) * color.a);
    Uint32 four[4] = {colour, colour, colour, colour};
    Channels over = __builtin_convertvector(std::bit_cast<Bytes>(four), Channels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              ptrdiff_t(y) * surface->pitch) +
                    area.x;
        int x = 0;
        for (; x + 4 <= area.w; x += 4) {
            Bytes below;
            std::memcpy(&below, row + x, sizeof below);
            Channels stays = __builtin_convertvector(below, Channels) * Uint16(kept);
            stays = (stays + 1 + (stays >> 8)) >> 8;
            Bytes out = __builtin_convertvector(stays + over, Bytes);
            std::memcpy(row + x, &out, sizeof out);
        }
        for (; x < area.w; ++x) {
            Uint32 out = 0;
            for (int shift = 0; shift < 32; shift += 8)
                out |= (((colour >> shift) & 0xff) + Over255(((row[x] >> shift) & 0xff) * kept))
                       << shift;
            row[x] = out;
        }
    }
}

}  // namespace rpg
