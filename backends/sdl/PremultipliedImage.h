#pragma once

#include <SDL.h>

#include <vector>

namespace rpg {

// An image made ready, once, to blend over the software renderer's window many pixels at a time:
// each pixel's colour already multiplied by its alpha, so that blending is a multiply and an add
// a channel, with the rounding of SDL's own blender on x86 (elsewhere SDL's rounds up to two units
// apart). Only its runs of pixels that show are kept, row by row; the clear ones are skipped, and
// a row the same as the one above shares its pixels.
class PremultipliedImage {
  public:
    // Room for the image's rows, added from the top.
    PremultipliedImage(int width, int height);
    // `width` ARGB8888 pixels.
    void AddRow(const Uint32* pixels);
    // After the last row: gives back the room the rows did not take.
    void Done();

    int Width() const { return width; }
    int Height() const { return height; }
    // The pixels it keeps.
    size_t Pixels() const { return colour.size(); }
    // Blends the image with its top-left corner at (x, y) of `surface`, a 32-bit surface with
    // ARGB8888's colour channels, within `clip`.
    void BlendOnto(SDL_Surface* surface, int x, int y, const SDL_Rect& clip) const;

  private:
    struct Run {
        int x = 0, count = 0;  // in its row
        size_t first = 0;      // in colour
    };

    // Whether the row whose runs start at runs[firstRun], the last, matches the row above it.
    bool SameAsRowAbove(size_t firstRun) const;

    int width = 0, height = 0;
    std::vector<Uint32> colour;   // the runs' pixels, premultiplied, ARGB8888's order
    std::vector<Run> runs;        // row by row
    std::vector<size_t> rowRuns;  // each row's first run, and the end
};

}  // namespace rpg
