/*
 * Copy-on-write cell storage: Set first clones the cells unless this grid made them and is their
 * only holder.
 */
#include "platform/TileGrid.h"

namespace rpg {

TileGrid::TileGrid(std::vector<TileMapCell> ownCells) {
    auto made = std::make_shared<std::vector<TileMapCell>>(std::move(ownCells));
    own = made.get();
    cells = std::move(made);
}

void TileGrid::Set(size_t index, TileMapCell cell) {
    if (!own || cells.use_count() != 1) *this = TileGrid(Cells());
    (*own)[index] = cell;
}

}  // namespace rpg
