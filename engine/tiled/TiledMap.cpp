/*
 * Unpacks raw gids and answers lookups on a loaded Tiled map: properties by name, tiles by id,
 * cells by position, tilesets by gid and the class of an object. The tile and tileset lookups are
 * binary searches, so they rely on tiles being sorted by id and tilesets by firstGid.
 */
#include "engine/tiled/TiledMap.h"

#include <algorithm>

namespace rpg {

// Splits the top four bits from the gid: 0xA0000007 is gid 7 with the horizontal and diagonal
// flips set.
TileMapCell TileMapCell::Decode(uint32_t raw) {
    TileMapCell cell{};
    cell.gid = raw & tiled::kGidMask;
    cell.flipHorizontal = (raw & tiled::kFlipHorizontalBit) != 0;
    cell.flipVertical = (raw & tiled::kFlipVerticalBit) != 0;
    cell.flipDiagonal = (raw & tiled::kFlipDiagonalBit) != 0;
    cell.rotateHex120 = (raw & tiled::kRotateHex120Bit) != 0;
    return cell;
}

}  // namespace rpg

namespace rpg::tiled {

const char* Property::TypeName(PropertyType type) {
    switch (type) {
        case PropertyType::String:
            return "string";
        case PropertyType::Int:
            return "int";
        case PropertyType::Float:
            return "float";
        case PropertyType::Bool:
            return "bool";
        case PropertyType::Color:
            return "color";
        case PropertyType::File:
            return "file";
        case PropertyType::Object:
            return "object";
        case PropertyType::Class:
            return "class";
    }
    return "?";
}

const Property* FindProperty(const Properties& properties, std::string_view name) {
    // With duplicate names the first one wins.
    for (const Property& property : properties)
        if (property.name == name) return &property;
    return nullptr;
}

const Tile* Tileset::FindTile(int id) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), id,
                               [](const Tile& tile, int wanted) { return tile.id < wanted; });
    // The search stops at the first id not below the wanted one, which may be a later tile when
    // there is a gap.
    return it != tiles.end() && it->id == id ? &*it : nullptr;
}

int Tileset::GidSpan() const {
    // Ids in an image collection may have gaps, so the highest one can exceed the count: 3 tiles
    // with ids 0, 1 and 7 span 8 gids.
    if (!IsCollection() || tiles.empty()) return tileCount;
    return std::max(tileCount, tiles.back().id + 1);
}

Cell Layer::CellAt(int column, int row) const {
    if (chunks.empty()) {
        if (column < 0 || row < 0 || column >= width || row >= height) return {};
        // Relies on cells holding width * height entries.
        return cells[size_t(row) * size_t(width) + size_t(column)];
    }
    for (const Chunk& chunk : chunks) {
        // Chunks may start at negative positions, so the difference is taken in 64 bits. In a
        // chunk at x = -16, column -3 is its column 13.
        int64_t dx = int64_t(column) - chunk.x, dy = int64_t(row) - chunk.y;
        if (dx >= 0 && dy >= 0 && dx < chunk.width && dy < chunk.height)
            return chunk.cells[size_t(dy) * size_t(chunk.width) + size_t(dx)];
    }
    return {};
}

size_t Layer::UsedCells() const {
    auto used = [](const std::vector<Cell>& list) {
        return size_t(std::count_if(list.begin(), list.end(),
                                    [](const Cell& cell) { return !cell.Empty(); }));
    };
    size_t count = used(cells);
    for (const Chunk& chunk : chunks)
        count += used(chunk.cells);
    return count;
}

const Tileset* TiledMap::TilesetFor(uint32_t gid) const {
    // Finds the first tileset that starts after the gid; the one before it is the candidate. With
    // first gids 1 and 101, gid 150 falls in the second as local id 49, while gid 0 precedes both
    // and has none.
    auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                               [](uint32_t wanted, const Tileset& tileset) {
                                   return wanted < uint32_t(tileset.firstGid);
                               });
    if (it == tilesets.begin()) return nullptr;
    const Tileset& tileset = *std::prev(it);
    int64_t local = int64_t(gid) - tileset.firstGid;
    if (local >= tileset.GidSpan()) return nullptr;
    // A gid in a collection's gap names no tile.
    if (tileset.IsCollection() && !tileset.FindTile(int(local))) return nullptr;
    return &tileset;
}

std::string TiledMap::ClassOf(const MapObject& object) const {
    // The object's own class wins, and only tile objects fall back on their tile.
    if (!object.className.empty() || object.shape != Shape::Tile) return object.className;
    const Tileset* tileset = TilesetFor(object.tile.gid);
    const Tile* tile =
        tileset ? tileset->FindTile(int(object.tile.gid) - tileset->firstGid) : nullptr;
    return tile ? tile->className : std::string();
}

}  // namespace rpg::tiled
