/*
 * Builds an image row by row, counts the pixels it stores, and blends it onto a blue surface to
 * check that shared rows and left-out clear pixels change nothing in the result.
 */
#include "backends/sdl/PremultipliedImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace rpg::test {
namespace {

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
    // The pitch is in bytes and a pixel takes four, hence the division.
    return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

TEST(PremultipliedImage, ARepeatedRowSharesThePixelsOfTheOneAboveAndBlendsAlike) {
    const Uint32 red = 0xffff0000, blue = 0xff0000ff, clear = 0, halfGreen = 0x8000ff00;
    const std::vector<std::vector<Uint32>> rows = {
        {red, red, clear, red},
        {red, red, clear, red},            // the same: shared
        {red, red, red, red},              // another
        {halfGreen, clear, clear, clear},  // fewer
        {halfGreen, clear, clear, clear},  // shared
    };
    PremultipliedImage image(4, int(rows.size()));
    for (const auto& row : rows)
        image.AddRow(row.data());
    image.Done();
    // Clear pixels and repeated rows store nothing: the five rows of four take 8 pixels instead of
    // 20.
    EXPECT_EQ(image.Pixels(), 3u + 4u + 1u);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 5, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, blue);
    image.BlendOnto(surface, 0, 0, {0, 0, 4, 5});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x) {
            Uint32 source = rows[size_t(y)][size_t(x)];
            if (source == halfGreen) continue;
            EXPECT_EQ(PixelAt(surface, x, y), source == red ? red : blue) << x << ", " << y;
        }
    }
    // Half green over blue: both about half, and the shared row alike.
    Uint32 blended = PixelAt(surface, 0, 3);
    // Alpha 0x80 is 128 of 255. The source green of 255 is not yet multiplied, so it adds about
    // 128, and the blue beneath keeps 255 * 127 / 255 = 127.
    EXPECT_NEAR(int((blended >> 8) & 0xff), 128, 2);
    EXPECT_NEAR(int(blended & 0xff), 127, 2);
    EXPECT_EQ(PixelAt(surface, 0, 4), blended);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace rpg::test
