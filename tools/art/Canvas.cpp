/*
 * Implements a grid of palette characters and the drawing operations on it. Cells lie row by row
 * in one string, and drawing passes through Set, which drops whatever falls outside, so the shapes
 * need no clipping of their own. Reading with At has no such check, so each caller keeps its
 * coordinates inside the grid. Mirroring, scaling, turning and flipping build a new canvas, while
 * the other operations change this one in place.
 */
#include "tools/art/Canvas.h"

#include <cmath>
#include <cstdlib>

#include "tools/art/Palette.h"

namespace rpg::tools {

// Starts as the identity, so that unset characters map to themselves.
CharMap::CharMap() {
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<char>(i);
}

// If first maps a to b and this map sends b to c, the result sends a to c.
CharMap CharMap::After(const CharMap& first) const {
    CharMap combined;
    for (size_t i = 0; i < table.size(); ++i)
        combined.table[i] = (*this)(first(static_cast<char>(i)));
    return combined;
}

Canvas::Canvas(int width, int height)
    : width(width),
      height(height),
      cells(static_cast<size_t>(width) * height, Palette::transparent) {}

void Canvas::Set(int x, int y, char c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    cells[static_cast<size_t>(y) * width + x] = c;
}

void Canvas::Draw(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx) {
            char c = source.At(sx, sy);
            if (c != Palette::transparent) Set(x + sx, y + sy, c);
        }
}

void Canvas::FillRect(int x, int y, int w, int h, char c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            Set(xx, yy, c);
}

// Bresenham's line, with both ends drawn. From (0,0) to (2,1) the error starts at 1 and the cells
// are (0,0), (1,1) and (2,1).
void Canvas::Line(int x0, int y0, int x1, int y1, char c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        // Taken once before either step, so both tests see the same error and one pass can move
        // diagonally.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Adding radius to the squared bound rounds the shape out: radius 2 allows 6, so (2,1) with 5 is
// in and the corner (2,2) with 8 is out. Radius 0 draws one cell.
void Canvas::Disc(int centreX, int centreY, int radius, char c) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius + radius) Set(centreX + x, centreY + y, c);
}

void Canvas::Ellipse(int centreX, int centreY, int radiusX, int radiusY, char c) {
    if (radiusX <= 0 || radiusY <= 0) return;
    for (int y = -radiusY; y <= radiusY; ++y)
        for (int x = -radiusX; x <= radiusX; ++x) {
            // The extra half cell keeps the tips: with radius 2, x = 2 gives 0.8 rather than
            // exactly 1, which leaves room for neighbouring rows.
            double u = (x + 0.0) / (radiusX + 0.5), v = (y + 0.0) / (radiusY + 0.5);
            if (u * u + v * v <= 1.0) Set(centreX + x, centreY + y, c);
        }
}

namespace {
// 4x4 ordered dither thresholds in sixteenths.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
}  // namespace

void Canvas::Gradient(int x, int y, int w, int h, const std::string& bands) {
    if (bands.empty() || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        // Samples the middle of each row. With three bands and h = 4, row 0 gives 0.25 (band 0, a
        // quarter towards band 1) and row 3 gives 1.75.
        double position = bands.size() == 1 ? 0.0 : (row + 0.5) / h * (bands.size() - 1);
        size_t band = static_cast<size_t>(position);
        if (band >= bands.size() - 1) band = bands.size() - 1;
        double blend = position - band;
        for (int col = 0; col < w; ++col) {
            int px = x + col, py = y + row;
            // Thresholds follow canvas coordinates rather than the region's, so the patterns of
            // adjoining regions line up. A blend of 0.25 passes 4 of the 16 cells in a block.
            double threshold = (bayer[py & 3][px & 3] + 0.5) / 16.0;
            bool next = band + 1 < bands.size() && blend > threshold;
            Set(px, py, bands[next ? band + 1 : band]);
        }
    }
}

void Canvas::Scatter(int x, int y, int w, int h, char c, double density, uint32_t seed,
                     std::optional<char> onlyOver) {
    uint32_t state = seed * 2654435761u + 12345u;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // The state advances for every cell of the region, even clipped ones, so hanging over
            // an edge does not change the specks inside.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            bool inside = xx >= 0 && yy >= 0 && xx < width && yy < height;
            // The low 24 bits act as a fraction: density 0.25 accepts values below 4194304. The
            // inside test must come before At.
            if ((state & 0xffffff) < density * 0x1000000 && inside &&
                (!onlyOver || At(xx, yy) == *onlyOver))
                Set(xx, yy, c);
        }
}

void Canvas::Repeat(const Canvas& tile, int x, int y, int w, int h) {
    // An empty tile would mean a remainder by zero below.
    if (tile.Empty()) return;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            char c = tile.At(xx % tile.width, yy % tile.height);
            if (c != Palette::transparent) Set(x + xx, y + yy, c);
        }
}

// Transparent cells go through the map too, unlike in Silhouette.
void Canvas::Remap(const CharMap& map) {
    for (char& c : cells)
        c = map(c);
}

void Canvas::Silhouette(char c) {
    for (char& cell : cells)
        if (cell != Palette::transparent) cell = c;
}

void Canvas::RemapDisc(const CharMap& map, int centreX, int centreY, int radius) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int dx = x - centreX, dy = y - centreY;
            if (dx * dx + dy * dy <= radius * radius + radius) Set(x, y, map(At(x, y)));
        }
}

void Canvas::Outline(char c) {
    // Neighbours are judged on a copy; otherwise fresh outline cells would count as opaque and the
    // ring would spread.
    Canvas before = *this;
    auto opaque = [&before](int x, int y) {
        return x >= 0 && y >= 0 && x < before.width && y < before.height &&
               before.At(x, y) != Palette::transparent;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!opaque(x, y) &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                Set(x, y, c);
}

Canvas Canvas::Mirrored() const {
    Canvas result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.Set(width - 1 - x, y, At(x, y));
    return result;
}

Canvas Canvas::Scaled(int factor) const {
    Canvas result(width * factor, height * factor);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.Set(x, y, At(x / factor, y / factor));
    return result;
}

// Each turn sends (x, y) to (height - 1 - y, x) and swaps the sides: in a 3x2 picture the top-left
// cell lands at (1, 0), the new top right. Zero turns return a plain copy.
Canvas Canvas::Rotated(int quarterTurns) const {
    Canvas result = *this;
    for (int turn = 0; turn < quarterTurns; ++turn) {
        Canvas turned(result.height, result.width);
        for (int y = 0; y < result.height; ++y)
            for (int x = 0; x < result.width; ++x)
                turned.Set(result.height - 1 - y, x, result.At(x, y));
        result = turned;
    }
    return result;
}

Canvas Canvas::Flipped() const {
    Canvas result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.Set(x, height - 1 - y, At(x, y));
    return result;
}

}  // namespace rpg::tools
