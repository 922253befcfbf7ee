#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

namespace rpg::tools {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A custom tile property for the tileset; type is "bool", "int", "float" or "string".
struct TileProperty {
    std::string name;
    std::string type;
    std::string value;
};

struct SpriteDef {
    std::string name;
    Canvas image;
    double pivotX = 0.5;
    double pivotY = 0.5;
    int pixelsPerUnit = 16;
    int line = 0;
    // Tile sheets only: collision rectangles in the image's pixels, and properties.
    std::vector<PixelRect> solids;
    std::vector<TileProperty> properties;
};

struct AnimationDef {
    std::string name;
    std::vector<std::string> frames;
    double fps = 8;
    bool loop = true;
    int line = 0;
};

// Where each sprite of a document lies in its image, in the order of the sprites.
struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PixelRect> rects;
};

// Everything one .art source describes, ready to be laid out and written.
struct ArtDocument {
    std::string name;
    std::string file;
    bool tileSheet = false;
    int columns = 0;
    int pixelsPerUnit = 16;
    Palette palette;
    std::vector<SpriteDef> sprites;
    std::vector<AnimationDef> animations;
    // Every named image, parts included, and every named swap, for sources that import this one.
    std::map<std::string, Canvas> images;
    std::map<std::string, CharMap> swaps;
};

}  // namespace rpg::tools
