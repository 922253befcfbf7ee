/*
 * Finds a place for each tile by moving one cursor over the cells, row by row, and marking the
 * cells taken. The rectangles come out in sprite order, which the tileset writer relies on.
 */
#include "tools/art/TileSheetLayout.h"

#include "tools/common/SourceError.h"

namespace rpg::tools {

AtlasLayout LayoutTileSheet(const ArtDocument& document) {
    AtlasLayout layout;
    int columns = document.columns;
    std::vector<bool> used;
    auto isFree = [&used, columns](int column, int row, int w, int h) {
        for (int r = row; r < row + h; ++r)
            for (int c = column; c < column + w; ++c) {
                size_t cell = static_cast<size_t>(r) * columns + c;
                // Cells beyond the marked rows are free, so the sheet grows downwards.
                if (cell < used.size() && used[cell]) return false;
            }
        return true;
    };
    // With 4 columns, cursor 6 is column 2 of row 1. It never moves back, so gaps it has passed
    // stay empty.
    size_t cursor = 0;
    int rows = 0;
    for (const SpriteDef& sprite : document.sprites) {
        int w = sprite.image.Width() / tileSize, h = sprite.image.Height() / tileSize;
        if (w > columns)
            throw SourceError(document.file, sprite.line,
                              "the tile '" + sprite.name + "' is " + std::to_string(w) +
                                  " tiles wide but the sheet has only " + std::to_string(columns) +
                                  " columns");
        // The first test keeps a block from crossing the right edge: in 4 columns, width 2 at
        // column 3 moves on. The width check above ensures that this ends.
        while (cursor % columns + w > static_cast<size_t>(columns) ||
               !isFree(cursor % columns, cursor / columns, w, h))
            ++cursor;
        int column = static_cast<int>(cursor % columns), row = static_cast<int>(cursor / columns);
        rows = std::max(rows, row + h);
        used.resize(static_cast<size_t>(rows) * columns, false);
        for (int r = row; r < row + h; ++r)
            for (int c = column; c < column + w; ++c)
                used[static_cast<size_t>(r) * columns + c] = true;
        layout.rects.push_back({column * tileSize, row * tileSize, w * tileSize, h * tileSize});
    }
    layout.width = columns * tileSize;
    layout.height = rows * tileSize;
    return layout;
}

}  // namespace rpg::tools
