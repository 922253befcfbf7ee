#include "engine/tiled/TileCollision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace rpg::tiled {

namespace {

// A box in pixels, y downwards.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The bounding box of a collision shape in its tile's image.
bool ShapeBox(const MapObject& shape, Box& box) {
    const Point rectangle[] = {
        {0, 0}, {shape.width, 0}, {0, shape.height}, {shape.width, shape.height}};
    const Point* first = rectangle;
    const Point* last = rectangle + 4;
    switch (shape.shape) {
        case Shape::Rectangle:
        case Shape::Ellipse:
            if (shape.width <= 0 || shape.height <= 0) return false;
            break;
        case Shape::Polygon:
        case Shape::Polyline:
            first = shape.points.data();
            last = first + shape.points.size();
            break;
        default:
            return false;
    }
    if (first == last) return false;
    // Tiled turns shapes clockwise about their (x, y).
    double radians = shape.rotation * std::numbers::pi / 180, c = std::cos(radians),
           s = std::sin(radians);
    box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Point* corner = first; corner != last; ++corner) {
        const Point& p = *corner;
        double x = shape.x + p.x * c - p.y * s, y = shape.y + p.x * s + p.y * c;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
    }
    return box.right > box.left && box.bottom > box.top;
}

// Flips a box within a tile image of the given size the way the cell flips the tile: the
// diagonal first, then horizontally, then vertically.
Box Flipped(Box box, Cell cell, double& width, double& height) {
    if (cell.flipDiagonal) {
        box = {box.top, box.left, box.bottom, box.right};
        std::swap(width, height);
    }
    if (cell.flipHorizontal) box = {width - box.right, box.top, width - box.left, box.bottom};
    if (cell.flipVertical) box = {box.left, height - box.bottom, box.right, height - box.top};
    return box;
}

bool Near(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

constexpr uint64_t BothHalves(uint64_t half) {
    return half << 32 | half;
}

// Finds the cells whose gid is within first ... last, in a loop of its own so that it keeps to
// registers. Two cells go at once, as the halves of one word (a gid is a cell's low 28 bits):
// adding 2^28 - first to a gid carries into bit 28 just when the gid is first or more, and
// adding 2^28 - 1 - last just when it is past last. Runs of cells without one are passed over
// a few words at a time, with one branch for all of them.
class GidRange {
  public:
    GidRange(uint32_t first, uint32_t last)
        : first(first),
          last(std::min(last, kGidMask)),  // no cell holds more
          fromFirst(BothHalves(kGidMask + 1 - first)),
          pastLast(BothHalves(kGidMask - this->last)) {}

    // The first such cell from `at` on, or `end`.
    const Cell* Next(const Cell* at, const Cell* end) const {
        if (first > last) return end;
        while (end - at >= kStep && !AnyIn(at))
            at += kStep;
        for (; at != end; ++at)
            if (uint32_t(at->gid) - first <= last - first) break;
        return at;
    }

  private:
    static constexpr uint64_t kGids = BothHalves(kGidMask), kCarries = BothHalves(kGidMask + 1);
    // Four words a step, few enough for the compiler to unroll.
    static constexpr ptrdiff_t kStep = 8;

    // Whether any of the kStep cells from `at` is in the range.
    bool AnyIn(const Cell* at) const {
        uint64_t carries = 0;
        for (const Cell* two = at; two != at + kStep; two += 2) {
            uint64_t pair;
            std::memcpy(&pair, two, sizeof pair);
            pair &= kGids;
            carries |= (pair + fromFirst) & ~(pair + pastLast);
        }
        return (carries & kCarries) != 0;
    }

    uint32_t first, last;
    uint64_t fromFirst, pastLast;
};

// The size of a tile's image in pixels.
Point ImageSize(const Tile& tile, const Tileset& tileset) {
    return {double(tile.imageWidth > 0 ? tile.imageWidth : tileset.tileWidth),
            double(tile.imageHeight > 0 ? tile.imageHeight : tileset.tileHeight)};
}

// Whether a tile's one shape is the whole of its square image, which is the size of a map cell
// and not offset: however a cell flips it, it fills that cell exactly.
bool FillsCell(const std::vector<Box>& shapes, const Tile& tile, const Tileset& tileset,
               const TiledMap& map) {
    Point size = ImageSize(tile, tileset);
    return shapes.size() == 1 && size.x == size.y && size.x == map.tileWidth &&
           size.y == map.tileHeight && tileset.tileOffset.x == 0 && tileset.tileOffset.y == 0 &&
           shapes[0].left == 0 && shapes[0].top == 0 && shapes[0].right == size.x &&
           shapes[0].bottom == size.y;
}

}  // namespace

std::vector<Rect> CollisionBoxes(const TiledMap& map, const Layer& layer, float pixelsPerUnit) {
    // Only the tiles with shapes matter: most cells are passed over by their gid alone.
    struct Solid {
        const Tileset* tileset;
        const Tile* tile;
        std::vector<Box> shapes;  // in the tile's image, unflipped
        bool fillsCell = false;   // measured once here instead of in every cell
    };
    std::unordered_map<uint32_t, Solid> solids;
    uint32_t lowest = UINT32_MAX, highest = 0;
    for (const Tileset& tileset : map.tilesets) {
        for (const Tile& tile : tileset.tiles) {
            Solid solid{&tileset, &tile, {}};
            for (const MapObject& shape : tile.collision)
                if (Box box; ShapeBox(shape, box)) solid.shapes.push_back(box);
            if (solid.shapes.empty()) continue;
            solid.fillsCell = FillsCell(solid.shapes, tile, tileset, map);
            uint32_t gid = uint32_t(tileset.firstGid + tile.id);
            solids[gid] = std::move(solid);
            lowest = std::min(lowest, gid);
            highest = std::max(highest, gid);
        }
    }
    if (solids.empty()) return {};
    std::vector<Box> boxes;
    std::vector<std::pair<int, int>> fullCells;  // (row, column)
    const GidRange solidGids(lowest, highest);
    auto visit = [&](const std::vector<Cell>& cells, int columns, int startColumn, int startRow) {
        const Cell* const begin = cells.data();
        const Cell* const end = begin + cells.size();
        // Solid cells come in runs of one tile, and in order: the last tile found and the last
        // row spare a search and a division for most of them.
        auto solid = solids.end();
        size_t rowStart = 0, rowsDown = 0;
        for (const Cell* at = solidGids.Next(begin, end); at != end;
             at = solidGids.Next(at + 1, end)) {
            const Cell cell = *at;
            if (solid == solids.end() || solid->first != cell.gid) solid = solids.find(cell.gid);
            if (solid == solids.end()) continue;
            const auto& [tileset, tile, shapes, fillsCell] = solid->second;
            size_t i = size_t(at - begin);
            if (i - rowStart >= size_t(columns)) {
                rowsDown = i / size_t(columns);
                rowStart = rowsDown * size_t(columns);
            }
            int column = startColumn + int(i - rowStart);
            int row = startRow + int(rowsDown);
            if (fillsCell) {
                fullCells.emplace_back(row, column);
                continue;
            }
            auto [width, height] = ImageSize(*tile, *tileset);
            Box cellBox{double(column) * map.tileWidth, double(row) * map.tileHeight,
                        double(column + 1) * map.tileWidth, double(row + 1) * map.tileHeight};
            for (Box box : shapes) {
                double w = width, h = height;
                box = Flipped(box, cell, w, h);
                // A tile stands on its cell's bottom-left corner.
                double left = cellBox.left + tileset->tileOffset.x;
                double top = cellBox.bottom - h + tileset->tileOffset.y;
                box = {left + box.left, top + box.top, left + box.right, top + box.bottom};
                if (Near(box.left, cellBox.left) && Near(box.top, cellBox.top) &&
                    Near(box.right, cellBox.right) && Near(box.bottom, cellBox.bottom))
                    fullCells.emplace_back(row, column);
                else
                    boxes.push_back(box);
            }
        }
    };
    if (layer.chunks.empty()) visit(layer.cells, std::max(layer.width, 1), 0, 0);
    for (const Chunk& chunk : layer.chunks)
        visit(chunk.cells, chunk.width, chunk.x, chunk.y);

    // A grid is visited in order already; chunks need not be.
    if (!std::is_sorted(fullCells.begin(), fullCells.end()))
        std::sort(fullCells.begin(), fullCells.end());
    fullCells.erase(std::unique(fullCells.begin(), fullCells.end()), fullCells.end());
    // Runs along the rows, each grown down while the row below has the same run. A row's runs
    // come from left to right, so the row above's are passed over in that order too.
    struct Run {
        int first, last;  // columns
        size_t box;
    };
    std::vector<Run> above, current;
    int currentRow = 0;
    size_t candidate = 0;  // the first run above that does not start left of this one
    for (size_t i = 0; i < fullCells.size();) {
        int row = fullCells[i].first, first = fullCells[i].second, last = first;
        size_t j = i + 1;
        while (j < fullCells.size() && fullCells[j].first == row && fullCells[j].second == last + 1)
            last = fullCells[j++].second;
        i = j;
        if (row != currentRow) {
            if (row == currentRow + 1)
                above.swap(current);
            else
                above.clear();
            current.clear();
            currentRow = row;
            candidate = 0;
        }
        while (candidate < above.size() && above[candidate].first < first)
            ++candidate;
        if (candidate < above.size() && above[candidate].first == first &&
            above[candidate].last == last) {
            boxes[above[candidate].box].bottom = double(row + 1) * map.tileHeight;
            current.push_back({first, last, above[candidate].box});
        } else {
            boxes.push_back({double(first) * map.tileWidth, double(row) * map.tileHeight,
                             double(last + 1) * map.tileWidth, double(row + 1) * map.tileHeight});
            current.push_back({first, last, boxes.size() - 1});
        }
    }

    std::vector<Rect> rects;
    rects.reserve(boxes.size());
    for (const Box& box : boxes)
        rects.push_back({float(box.left / pixelsPerUnit), float(-box.bottom / pixelsPerUnit),
                         float((box.right - box.left) / pixelsPerUnit),
                         float((box.bottom - box.top) / pixelsPerUnit)});
    return rects;
}

}  // namespace rpg::tiled
