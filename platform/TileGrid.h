#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/TileMapCell.h"

namespace rpg {

// The cells of a tile map, row by row from the top. Copies share them, and a grid may share the
// cells that something else keeps (a map's layer); the first write to shared cells copies them,
// so that it changes this grid alone.
class TileGrid {
  public:
    TileGrid() = default;
    // Cells of its own; implicit, so that a list of cells stands for a grid.
    TileGrid(std::vector<TileMapCell> ownCells);
    // Cells kept by what the pointer holds: an aliasing pointer into a map asset's layer.
    explicit TileGrid(std::shared_ptr<const std::vector<TileMapCell>> shared)
        : cells(std::move(shared)) {}

    const std::vector<TileMapCell>& Cells() const { return cells ? *cells : kNone; }
    // Sets the cell at an index below the size.
    void Set(size_t index, TileMapCell cell);

  private:
    static inline const std::vector<TileMapCell> kNone;

    std::shared_ptr<const std::vector<TileMapCell>> cells;
    // The cells when this grid made them, so that they are written in place once no copy
    // shares them.
    std::vector<TileMapCell>* own = nullptr;
};

}  // namespace rpg
