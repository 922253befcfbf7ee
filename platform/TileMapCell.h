#pragma once

#include <cstdint>

namespace rpg {

// One cell of a tile map: a tile of a map's tilesets by its gid (0 for none), and how it is
// flipped. The map loader reads a layer into these too, so that a tile map shares its layer's
// grid as it is. Plain data, so that grids of it are cleared in bulk: write TileMapCell{} for an
// empty cell.
struct TileMapCell {
    uint32_t gid : 28;
    uint32_t flipHorizontal : 1, flipVertical : 1;
    uint32_t flipDiagonal : 1;  // swaps x and y before the other flips (Tiled's rotations)
    uint32_t rotateHex120 : 1;  // hexagonal maps' turn, which nothing draws

    // A gid as Tiled writes it, with the four flags in its top bits.
    static TileMapCell Decode(uint32_t raw);

    bool Empty() const { return gid == 0; }
    bool operator==(const TileMapCell&) const = default;
};

}  // namespace rpg
