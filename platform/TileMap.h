#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/SortingLayer.h"
#include "platform/TileGrid.h"
#include "platform/TileMapCell.h"

namespace rpg {

// Scene files write a cell as Tiled does: the gid with the flips in its top three bits. They
// leave out the hexagonal turn, which nothing draws.
template <>
struct FieldTraits<TileMapCell> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "tile gid"; }
    static Value ToValue(const TileMapCell& cell);
    static bool FromValue(const Value& v, TileMapCell& out, ValueContext& context);
};

// Scene files write a grid as the list of its cells; copies share the cells.
template <>
struct FieldTraits<TileGrid> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return List::TypeName(); }
    static Value ToValue(const TileGrid& grid) { return List::ToValue(grid.Cells()); }
    static bool FromValue(const Value& v, TileGrid& out, ValueContext& context);

  private:
    using List = FieldTraits<std::vector<TileMapCell>>;
};

// A grid of tiles on its object: one tile layer of a map. Everything is in the object's local
// units (a 16-pixel tile is one unit) with y upwards, so row 0 is the top row.
class TileMap final : public Component {
  public:
    int columns = 0, rows = 0;
    Vec2 cellSize{1, 1};
    Vec2 origin;  // the top-left corner of cell (0, 0)

    // The cell at a column and row; an empty one outside the grid.
    TileMapCell CellAt(int column, int row) const;
    // The column and row of the cell under a local point; false outside the grid.
    bool CellOf(Vec2 local, int& column, int& row) const;
    // Copies the cells first while anything else shares them.
    void SetCell(int column, int row, TileMapCell cell);
    // Replaces the grid; false (and nothing changed) when there are not columns * rows cells.
    bool SetCells(int newColumns, int newRows, TileGrid newCells);
    const std::vector<TileMapCell>& Cells() const { return cells.Cells(); }

    // Shrinks the bounds to the cells that hold a tile (to none when none does). Until then the
    // bounds are the whole grid.
    void CompressBounds();
    // The lowest and the highest corner of the bounds.
    Vec2 CellBoundsMin() const;
    Vec2 CellBoundsMax() const;

    // Changes whenever a cell does.
    uint64_t Revision() const { return revision; }

    void OnCreate() override;
    static void Describe(ClassBuilder<TileMap>& c);

  private:
    TileGrid cells;
    bool compressed = false;
    int left = 0, top = 0, right = 0,
        bottom = 0;  // compressed bounds: [left, right) x [top, bottom)
    uint64_t revision = 0;
};

class TileMapDrawing;

// Draws the tile map of its object with the sprites of a Tiled map's tilesets.
class TileMapRenderer final : public Component {
  public:
    std::string tiles;  // the map whose tilesets the gids count in: "maps/village.tmx"
    SortingLayer sortingLayer = SortingLayer::Background;
    int orderInLayer = 0;
    Color color;  // multiplies the tiles' pixels (a Tiled layer's tint and opacity)
    bool visible = true;

    TileMapRenderer();
    ~TileMapRenderer() override;
    void SetVisible(bool show);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(ClassBuilder<TileMapRenderer>& c);

  private:
    void Show(bool show);

    std::unique_ptr<TileMapDrawing> drawing;  // while it draws
};

}  // namespace rpg
