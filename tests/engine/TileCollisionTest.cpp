/*
 * Checks how the solid cells of a tile layer turn into collision boxes. Each test starts from a
 * map with one solid tile, adapts the tileset, fills a layer with cells and compares
 * CollisionBoxes() with a list of rectangles. The lists are compared as vectors, so the order of
 * the boxes counts too: by top row, then from the left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tiled/TileCollision.h"

namespace rpg::tiled {

namespace {

// A map of 16-pixel tiles whose only tile (gid 1) is solid all over.
TiledMap SolidTileMap() {
    // The tile keeps its default id, and its shape is as large as the tile, which is what lets a
    // cell count as full. Tests that need more tiles change this map.
    TiledMap map;
    map.tileWidth = map.tileHeight = 16;
    Tileset tileset;
    tileset.tileWidth = tileset.tileHeight = 16;
    tileset.tileCount = 1;
    tileset.columns = 1;
    tileset.imagePath = "solid.png";
    Tile tile;
    MapObject shape;
    shape.width = shape.height = 16;
    tile.collision.push_back(shape);
    tileset.tiles.push_back(tile);
    map.tilesets.push_back(tileset);
    return map;
}

// Rows of '#' (the solid tile) and '.' (no tile), from the top, as cells.
std::vector<Cell> Cells(const std::vector<std::string>& rows) {
    std::vector<Cell> cells;
    for (const std::string& row : rows)
        for (char c : row)
            cells.push_back(Cell::Decode(c == '#' ? 1 : 0));
    return cells;
}

// A box of whole cells, in units of one cell with y upwards: the columns and rows it spans.
Rect Cells(int firstColumn, int lastColumn, int topRow, int bottomRow) {
    // y points up and row 0 lies just below zero, so a box starts at its lower left corner:
    // Cells(3, 4, 0, 1) is x 3, y -2, width 2, height 2.
    return {float(firstColumn), -float(bottomRow + 1), float(lastColumn - firstColumn + 1),
            float(bottomRow - topRow + 1)};
}

// The solid tile as a 16 x 32 image, solid all over.
void MakeTall(Tileset& tileset) {
    // The shape grows with the image so that it still fills it, while the map's cells stay 16 by
    // 16.
    Tile& tile = tileset.tiles[0];
    tile.imageWidth = 16;
    tile.imageHeight = 32;
    tile.collision[0].height = 32;
}

struct MergeCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Rect> boxes;
};

}  // namespace

// A run of solid cells in a row grows downwards as long as the next row has a run with the same
// first and last column.
TEST(TileCollisionTest, FullCellsMergeIntoRunsGrownDownWhileTheRowBelowRepeatsThem) {
    const MergeCase cases[] = {
        {"two blocks side by side", {"##.##", "##.##"}, {Cells(0, 1, 0, 1), Cells(3, 4, 0, 1)}},
        {"an empty row ends the boxes above it",
         {"##.", "...", "##."},
         {Cells(0, 1, 0, 0), Cells(0, 1, 2, 2)}},
        {"a narrower run below starts a box of its own",
         {"###", "##.", "##."},
         {Cells(0, 2, 0, 0), Cells(0, 1, 1, 2)}},
        {"a run that moves along starts a box of its own",
         {".##.", "##..", "##.#"},
         {Cells(1, 2, 0, 0), Cells(0, 1, 1, 2), Cells(3, 3, 2, 2)}},
        {"a run meets the one above among others",
         {"#.#.#", "..#.#", "#.#.."},
         {Cells(0, 0, 0, 0), Cells(2, 2, 0, 2), Cells(4, 4, 0, 1), Cells(0, 0, 2, 2)}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TiledMap map = SolidTileMap();
        Layer layer;
        layer.width = int(c.rows[0].size());
        layer.height = int(c.rows.size());
        layer.cells = Cells(c.rows);
        // With 16 pixels to the unit, a cell is one unit wide, as Cells() assumes.
        EXPECT_EQ(CollisionBoxes(map, layer, 16), c.boxes) << "as a grid";

        // The same rows as one chunk a row, the lowest first.
        Layer chunked;
        chunked.width = layer.width;
        chunked.height = layer.height;
        // Counts down from the last row to 0, so with three rows the chunks are added as 2, 1, 0.
        // The boxes must match the grid's, order included.
        for (int row = layer.height; row-- > 0;)
            chunked.chunks.push_back({0, row, layer.width, 1, Cells({c.rows[size_t(row)]})});
        EXPECT_EQ(CollisionBoxes(map, chunked, 16), c.boxes) << "as chunks out of order";
    }
}

// Puts solid and empty gids side by side to check that each cell is judged by its own tile, with
// the flag bits left out.
TEST(TileCollisionTest, OnlyCellsOfSolidTilesCollideWhateverTheirFlipsAndPlaces) {
    // Gids 1 to 6, of which 2 and 4 are solid: 3 lies between them and is not.
    TiledMap map = SolidTileMap();
    Tileset& tileset = map.tilesets[0];
    tileset.tileCount = 6;
    // Ids count from 0 within the tileset and gids from 1, so id 1 is gid 2, and id 3 below is gid
    // 4.
    tileset.tiles[0].id = 1;
    tileset.tiles.push_back(tileset.tiles[0]);
    tileset.tiles[1].id = 3;
    const uint32_t flips = kFlipHorizontalBit | kFlipVerticalBit | kFlipDiagonalBit;
    struct RowCase {
        const char* what;
        std::vector<uint32_t> gids;
        std::vector<Rect> boxes;
    };
    // In the first row only places 1, 3 and 7 hold gid 2 or 4. In the 20-cell row, places 7 and 8
    // are the last of one eight and the first of the next, and they still have to merge into one
    // box.
    const RowCase cases[] = {
        {"between, around and flipped",
         {1, 2, 5, 4 | kFlipHorizontalBit, 3, 6, 0, 2 | flips},
         {Cells(1, 1, 0, 0), Cells(3, 3, 0, 0), Cells(7, 7, 0, 0)}},
        {"flips on gids outside", {1 | flips, 5 | flips, 3 | flips, 6 | kFlipVerticalBit}, {}},
        {"the last of an odd row", {3, 3, 4}, {Cells(2, 2, 0, 0)}},
        {"side by side from the first", {2, 4, 1}, {Cells(0, 1, 0, 0)}},
        {"one cell", {4}, {Cells(0, 0, 0, 0)}},
        {"far along a long row, at either end of a run of eight, with every flag",
         {1 | flips, 5,         6 | flips, 0, 1, 5, 6, 2,
          4,         5 | flips, 0,         1, 6, 1, 5, 2 | flips | kRotateHex120Bit,
          0,         6,         5,         4},
         {Cells(7, 8, 0, 0), Cells(15, 15, 0, 0), Cells(19, 19, 0, 0)}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        Layer layer;
        layer.width = int(c.gids.size());
        layer.height = 1;
        for (uint32_t gid : c.gids)
            layer.cells.push_back(Cell::Decode(gid));
        EXPECT_EQ(CollisionBoxes(map, layer, 16), c.boxes);
    }
}

// Merging is right only if the shape covers exactly the cell; moved or larger tiles must keep a
// box for each cell.
TEST(TileCollisionTest, AWholeTileShapeFillsItsCellOnlyWhenTheTileIsTheCellsSquare) {
    struct TileCase {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*change)(Tileset& tileset);
        uint32_t flips;  // of the second of two cells side by side
        std::vector<Rect> boxes;
    };
    const TileCase cases[] = {
        {"flipped every way, it still merges with its neighbour",
         [](Tileset&) {},
         kFlipHorizontalBit | kFlipVerticalBit | kFlipDiagonalBit,
         {Cells(0, 1, 0, 0)}},
        {"an offset tile collides where it is drawn",
         [](Tileset& tileset) {
             // Four pixels down is a quarter of a 16-pixel cell, which moves the bottom from -1 to
             // -1.25.
             tileset.tileOffset = {0, 4};
         },
         0,
         {{0, -1.25f, 1, 1}, {1, -1.25f, 1, 1}}},
        {"a tall tile stands on its cell and reaches above it",
         MakeTall,
         0,
         {{0, -1, 1, 2}, {1, -1, 1, 2}}},
        {"a tall tile turned on its side is a short wide box",
         MakeTall,
         kFlipDiagonalBit,
         {{0, -1, 1, 2}, {1, -1, 2, 1}}},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TiledMap map = SolidTileMap();
        c.change(map.tilesets[0]);
        Layer layer;
        layer.width = 2;
        layer.height = 1;
        // The first cell is never flipped. For the tall tile this puts both forms side by side: 1
        // by 2 upright, and 2 by 1 once the diagonal flip swaps the sides.
        layer.cells = {Cell::Decode(1), Cell::Decode(1 | c.flips)};
        EXPECT_EQ(CollisionBoxes(map, layer, 16), c.boxes);
    }
}

}  // namespace rpg::tiled
