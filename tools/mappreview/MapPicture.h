#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tiled/TiledMap.h"

namespace rpg::tools {

// Finds a file that a map names (a tileset image): the path itself, or where the build
// generated it; empty when it is nowhere.
using FileLocator = std::function<std::string(const std::string& path)>;

// The most pixels a side of a picture may have.
constexpr int kMaxPictureSide = 16384;

// A picture of a map: its visible tile layers in order, each tile flipped as its cell says and
// blended with its layers' opacity, and over them every object of the visible object layers as
// an outlined rectangle (a point as a small square) with its name. Each map pixel becomes
// `scale` x `scale` pixels.
class MapPicture {
  public:
    struct Pixel {
        uint8_t r, g, b, a;
    };

    MapPicture(const tiled::TiledMap& map, FileLocator locate, int scale);

    // Draws the map, naming objects in the font at `fontFile`. False with the faults, each
    // naming the file and what is wrong with it.
    bool Draw(const std::string& fontFile, std::vector<std::string>& faults);
    // Writes the picture as a PNG; false with `error` set.
    bool Save(const std::string& path, std::string& error) const;

  private:
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

    void DrawTileLayers(const std::vector<tiled::Layer>& layers, double opacity);
    void DrawObjectLayers(const std::vector<tiled::Layer>& layers);
    void DrawTile(const tiled::Layer& layer, int column, int row, tiled::Cell cell, double opacity);
    void DrawObject(const tiled::MapObject& object, tiled::Point offset);
    void DrawName(const std::string& name, int x, int y);
    // Blends a colour over a rectangle of the picture's pixels, clipped to the picture.
    void Fill(int x, int y, int width, int height, Pixel colour);
    void Outline(int x, int y, int width, int height, int thickness, Pixel colour);
    // The image that a tile of the tileset is cut from, or nullptr (a fault is noted once).
    SDL_Surface* ImageFor(const tiled::Tileset& tileset, int tileId);

    const tiled::TiledMap& map;
    FileLocator locate;
    int scale;
    int left = 0, top = 0;  // the picture's top-left cell, in map tiles
    Surface canvas{nullptr, SDL_FreeSurface};
    Font font{nullptr, TTF_CloseFont};
    std::map<std::string, Surface> images;  // by path; empty when it did not load
    std::vector<std::string> faults;
};

}  // namespace rpg::tools
