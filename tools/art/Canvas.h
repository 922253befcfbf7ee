#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rpg::tools {

// Maps each palette character to another one; characters not mentioned stay as they are.
class CharMap {
  public:
    CharMap();
    void Set(char from, char to) { table[static_cast<unsigned char>(from)] = to; }
    char operator()(char c) const { return table[static_cast<unsigned char>(c)]; }
    // This map applied after another one.
    CharMap After(const CharMap& first) const;

  private:
    std::array<char, 256> table;
};

// A picture as a grid of palette characters; drawing never leaves the grid, so parts that hang
// over the edge are clipped.
class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    char At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, char c);
    const std::string& Cells() const { return cells; }
    bool operator==(const Canvas& other) const = default;

    // Draws another canvas over this one; its transparent cells leave this one showing.
    void Draw(const Canvas& source, int x, int y);
    void FillRect(int x, int y, int w, int h, char c);
    void Line(int x0, int y0, int x1, int y1, char c);
    void Disc(int centreX, int centreY, int radius, char c);
    void Ellipse(int centreX, int centreY, int radiusX, int radiusY, char c);
    // A vertical blend through the given characters with ordered dithering between bands.
    void Gradient(int x, int y, int w, int h, const std::string& bands);
    // Deterministic specks: about density of the region's cells get c; with a target, only cells
    // of that colour do, so that a texture stays inside a shape.
    void Scatter(int x, int y, int w, int h, char c, double density, uint32_t seed,
                 std::optional<char> onlyOver = std::nullopt);
    void Repeat(const Canvas& tile, int x, int y, int w, int h);
    void Remap(const CharMap& map);
    // Every opaque cell becomes c: a flash or a shadow of the picture.
    void Silhouette(char c);
    // Remaps only the cells within radius of a centre, for light falling on a surface.
    void RemapDisc(const CharMap& map, int centreX, int centreY, int radius);
    // A one-pixel ring in c around every opaque cell (four neighbours), inside the grid.
    void Outline(char c);

    Canvas Mirrored() const;
    Canvas Scaled(int factor) const;
    // Turned clockwise by quarter turns (1, 2 or 3).
    Canvas Rotated(int quarterTurns) const;
    Canvas Flipped() const;

  private:
    int width = 0;
    int height = 0;
    std::string cells;
};

}  // namespace rpg::tools
