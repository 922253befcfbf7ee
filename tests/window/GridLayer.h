/*
 * Holds a small tile map in memory for tests, answering the TileLayer queries from plain members
 * that a test can fill and change.
 */
#pragma once

#include <vector>

#include "engine/render/TileLayer.h"

namespace rpg::test {

// A tile layer held in memory, of cells one world unit square.
class GridLayer final : public TileLayer {
  public:
    GridLayer(int columns, int rows) : columns(columns), rows(rows), cells(columns * rows) {}

    SortingLayer Layer() const override { return SortingLayer::Default; }
    int OrderInLayer() const override { return 0; }
    int Columns() const override { return columns; }
    int Rows() const override { return rows; }
    Vec2 CellSize() const override { return {1, 1}; }
    Vec2 Origin() const override { return origin; }
    // Cells lie row after row: with 4 columns, column 1 of row 2 is index 2 * 4 + 1 = 9. Column
    // and row must lie inside the grid.
    const TileCell& Cell(int column, int row) const override {
        return cells[size_t(row * columns + column)];
    }
    uint64_t Revision() const override { return revision; }
    const std::vector<CellIndex>& AnimatedCells() const override { return animated; }

    // Raises the revision even if the cell stays the same; writing to origin or animated does not.
    void Set(int column, int row, TileCell cell) {
        cells[size_t(row * columns + column)] = cell;
        ++revision;
    }

    Vec2 origin;
    std::vector<CellIndex> animated;

  private:
    int columns, rows;
    std::vector<TileCell> cells;
    uint64_t revision = 1;
};

}  // namespace rpg::test
