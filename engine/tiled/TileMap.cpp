/*
 * Keeps a grid of tile cells, row by row from the top, and converts between cell positions and
 * local space, where y grows upwards. OnCreate checks that the size agrees with the cells; later
 * changes go through SetCell and SetCells, which raise revision so that drawing code knows to
 * rebuild. CompressBounds narrows what the two bounds methods report until the next SetCells.
 */
#include "platform/TileMap.h"

#include <cmath>

#include "engine/tiled/TiledMap.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(TileMap);

Value FieldTraits<TileMapCell>::ToValue(const TileMapCell& cell) {
    return int64_t(cell.gid | (cell.flipHorizontal ? tiled::kFlipHorizontalBit : 0) |
                   (cell.flipVertical ? tiled::kFlipVerticalBit : 0) |
                   (cell.flipDiagonal ? tiled::kFlipDiagonalBit : 0));
}

bool FieldTraits<TileMapCell>::FromValue(const Value& v, TileMapCell& out, ValueContext& context) {
    if (v.GetKind() != Value::Kind::Int || v.AsInt() < 0 || v.AsInt() > int64_t(UINT32_MAX)) {
        context.Fault("expected a tile gid (a whole number from 0 to 4294967295), got " +
                      v.Describe());
        return false;
    }
    out = TileMapCell::Decode(uint32_t(v.AsInt()));
    // Fields carry only the three flips that ToValue writes, so the hex rotation bit is accepted
    // in the number and dropped. 2147483653 (0x80000005) becomes gid 5, flipped horizontally.
    out.rotateHex120 = 0;
    return true;
}

bool FieldTraits<TileGrid>::FromValue(const Value& v, TileGrid& out, ValueContext& context) {
    // Filled aside, so that a bad list leaves out unchanged.
    std::vector<TileMapCell> cells;
    if (!List::FromValue(v, cells, context)) return false;
    out = std::move(cells);
    return true;
}

void TileMap::Describe(ClassBuilder<TileMap>& c) {
    c.Field("columns", &TileMap::columns)
        .Field("rows", &TileMap::rows)
        .Field("cellSize", &TileMap::cellSize)
        .Field("origin", &TileMap::origin)
        .Field("cells", &TileMap::cells);
}

void TileMap::OnCreate() {
    if (columns >= 0 && rows >= 0 && Cells().size() == size_t(columns) * size_t(rows)) return;
    Log::Error("The tile map has " + std::to_string(Cells().size()) +
                   " cells, not columns x rows = " + std::to_string(columns) + " x " +
                   std::to_string(rows) + "; it is left empty",
               this);
    columns = rows = 0;
    cells = {};
    ++revision;
}

TileMapCell TileMap::CellAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return {};
    size_t index = size_t(row) * size_t(columns) + size_t(column);
    return index < Cells().size() ? Cells()[index] : TileMapCell{};
}

bool TileMap::CellOf(Vec2 local, int& column, int& row) const {
    if (cellSize.x <= 0 || cellSize.y <= 0) return false;
    // The origin is the top left corner and rows count downwards: with origin (0, 0) and cells of
    // 2 x 2, local (3, -1) gives column 1, row 0.
    float x = std::floor((local.x - origin.x) / cellSize.x);
    float y = std::floor((origin.y - local.y) / cellSize.y);
    // Negated so that NaN fails too, before the casts to int.
    if (!(x >= 0 && y >= 0 && x < float(columns) && y < float(rows))) return false;
    column = int(x);
    row = int(y);
    return true;
}

void TileMap::SetCell(int column, int row, TileMapCell cell) {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return;
    size_t index = size_t(row) * size_t(columns) + size_t(column);
    // An equal cell neither copies a shared grid nor raises revision.
    if (index >= Cells().size() || Cells()[index] == cell) return;
    cells.Set(index, cell);
    ++revision;
}

bool TileMap::SetCells(int newColumns, int newRows, TileGrid newCells) {
    if (newColumns < 0 || newRows < 0 ||
        newCells.Cells().size() != size_t(newColumns) * size_t(newRows))
        return false;
    columns = newColumns;
    rows = newRows;
    cells = std::move(newCells);
    compressed = false;
    ++revision;
    return true;
}

void TileMap::CompressBounds() {
    compressed = true;
    // The edges start inverted, so the first used cell sets all four; right and bottom are one
    // past the last used cell. A lone cell at column 2, row 1 gives left 2, right 3, top 1, bottom
    // 2.
    left = columns;
    top = rows;
    right = bottom = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (CellAt(column, row).Empty()) continue;
            left = std::min(left, column);
            right = std::max(right, column + 1);
            top = std::min(top, row);
            bottom = std::max(bottom, row + 1);
        }
    }
    // No cell is used, so the bounds collapse to the origin.
    if (right == 0) left = top = 0;
}

Vec2 TileMap::CellBoundsMin() const {
    // The lower corner in y is the bottom row's edge.
    int lowColumn = compressed ? left : 0, lowRow = compressed ? bottom : rows;
    return {origin.x + float(lowColumn) * cellSize.x, origin.y - float(lowRow) * cellSize.y};
}

Vec2 TileMap::CellBoundsMax() const {
    int highColumn = compressed ? right : columns, highRow = compressed ? top : 0;
    return {origin.x + float(highColumn) * cellSize.x, origin.y - float(highRow) * cellSize.y};
}

}  // namespace rpg
