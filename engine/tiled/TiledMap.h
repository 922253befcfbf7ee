#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TileMapCell.h"

// The contents of a Tiled map (.tmx or .tmj) with its tilesets, as the loaders read them.
// Positions and sizes are Tiled's: pixels, x to the right, y downwards.
namespace rpg::tiled {

// Gids carry four flags in their top bits; the rest names a tile across all tilesets.
constexpr uint32_t kFlipHorizontalBit = 0x80000000u;
constexpr uint32_t kFlipVerticalBit = 0x40000000u;
constexpr uint32_t kFlipDiagonalBit = 0x20000000u;
constexpr uint32_t kRotateHex120Bit = 0x10000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

// One tile reference: a gid (0 for none) and how the tile is flipped. The tile maps' own cell,
// so that a tile map made from a layer shares the layer's cells.
using Cell = TileMapCell;

enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };

// A custom property. Only the member that its type names is meaningful.
struct Property {
    std::string name;
    PropertyType type = PropertyType::String;
    std::string propertyType;  // the custom type's name (class and enum properties)
    std::string text;          // string and file
    int64_t integer = 0;       // int, and object (an object id, 0 for none)
    double number = 0;         // float
    bool boolean = false;
    Color color;
    std::vector<Property> members;  // class

    static const char* TypeName(PropertyType type);
};

using Properties = std::vector<Property>;

// The property with that name, or nullptr.
const Property* FindProperty(const Properties& properties, std::string_view name);

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct MapObject {
    int id = 0;
    std::string name;
    std::string className;  // `class`, or `type` in older files
    double x = 0, y = 0, width = 0, height = 0;
    double rotation = 0;  // degrees, clockwise
    bool visible = true;
    Shape shape = Shape::Rectangle;
    Cell tile{};                // tile objects
    std::vector<Point> points;  // polygons and polylines, relative to (x, y)
    std::string text;           // text objects
    std::string templateFile;   // the template it was made from, if any
    Properties properties;
};

struct AnimationFrame {
    int tileId = 0;
    int durationMs = 0;
    bool operator==(const AnimationFrame&) const = default;
};

struct Tile {
    int id = 0;
    std::string className;
    Properties properties;
    std::vector<AnimationFrame> animation;
    std::vector<MapObject> collision;  // shapes of its object group, relative to the tile
    std::string imagePath;             // image-collection tiles
    int imageWidth = 0, imageHeight = 0;
};

struct Tileset {
    int firstGid = 1;
    std::string name;
    std::string source;  // the external tileset file, empty when embedded
    int tileWidth = 0, tileHeight = 0;
    int spacing = 0, margin = 0;
    int columns = 0;
    int tileCount = 0;
    std::string imagePath;  // resolved against the tileset's file; empty for image collections
    int imageWidth = 0, imageHeight = 0;
    Point tileOffset;  // where its tiles are drawn, in pixels from their cells' places
    std::string className;
    Properties properties;
    std::vector<Tile> tiles;  // the tiles that have data of their own, by id

    bool IsCollection() const { return imagePath.empty(); }
    const Tile* FindTile(int id) const;
    // The gids after firstGid that belong to it.
    int GidSpan() const;
};

struct Chunk {
    int x = 0, y = 0, width = 0, height = 0;  // in tiles
    std::vector<Cell> cells;
};

enum class LayerKind { Tiles, Objects, Image, Group };

struct Layer {
    LayerKind kind = LayerKind::Tiles;
    int id = 0;
    std::string name;
    std::string className;
    bool visible = true;
    double opacity = 1;
    Point offset;       // its own, in pixels
    Point totalOffset;  // with the offsets of the groups it is in
    Point parallax{1, 1};
    Color tint;
    Properties properties;

    // Tile layers: a grid of width * height cells, row by row from the top, or in an
    // infinite map chunks that need not touch; then the size is that of the chunks' bounds,
    // whose top left tile is (startX, startY).
    int width = 0, height = 0;
    int startX = 0, startY = 0;
    std::vector<Cell> cells;
    std::vector<Chunk> chunks;
    // Object layers.
    std::vector<MapObject> objects;
    // Image layers.
    std::string imagePath;
    bool repeatX = false, repeatY = false;
    // Groups.
    std::vector<Layer> layers;

    // The cell at a tile position (negative ones happen in infinite maps); empty outside.
    Cell CellAt(int column, int row) const;
    // How many cells name a tile.
    size_t UsedCells() const;
};

struct TiledMap {
    std::string file;
    std::string orientation = "orthogonal";
    std::string renderOrder = "right-down";
    int width = 0, height = 0;  // in tiles
    int tileWidth = 0, tileHeight = 0;
    bool infinite = false;
    bool hasBackground = false;
    Color background;
    Properties properties;
    std::vector<Tileset> tilesets;  // by firstGid
    std::vector<Layer> layers;

    // The tileset a gid belongs to, or nullptr.
    const Tileset* TilesetFor(uint32_t gid) const;
    // The class of an object, or for a tile object without one, its tile's class.
    std::string ClassOf(const MapObject& object) const;
};

}  // namespace rpg::tiled
