/*
 * Presents a tile map and its renderer's settings as a tile layer. Settings, size and position are
 * read afresh on every call, while sprites and the list of animated cells are cached and rebuilt
 * by Refresh when the map's revision has changed. Without a tile map the layer has no columns or
 * rows.
 */
#include "engine/tiled/TileMapDrawing.h"

#include "engine/tiled/MapAsset.h"
#include "platform/SceneObject.h"
#include "platform/TileMap.h"

namespace rpg {

namespace {

const TileCell kEmpty;

}  // namespace

TileMapDrawing::TileMapDrawing(const TileMapRenderer& renderer, const MapAsset* tiles)
    : renderer(renderer), tiles(tiles), map(renderer.Owner().GetComponent<TileMap>()) {}

SortingLayer TileMapDrawing::Layer() const {
    return renderer.sortingLayer;
}
int TileMapDrawing::OrderInLayer() const {
    return renderer.orderInLayer;
}
Color TileMapDrawing::Tint() const {
    return renderer.color;
}
int TileMapDrawing::Columns() const {
    return map ? map->columns : 0;
}
int TileMapDrawing::Rows() const {
    return map ? map->rows : 0;
}

Vec2 TileMapDrawing::CellSize() const {
    if (!map) return {};
    Vec3 scale = renderer.Owner().Scale();
    return {map->cellSize.x * scale.x, map->cellSize.y * scale.y};
}

Vec2 TileMapDrawing::Origin() const {
    return map ? renderer.Owner().TransformPoint(map->origin).XY() : Vec2{};
}

uint64_t TileMapDrawing::Revision() const {
    return map ? map->Revision() : 0;
}

// The reference points into the cache, so it should not be kept across a change of the map.
const TileCell& TileMapDrawing::Cell(int column, int row) const {
    Refresh();
    if (column < 0 || row < 0 || column >= Columns() || row >= Rows()) return kEmpty;
    size_t index = size_t(row) * size_t(Columns()) + size_t(column);
    return index < cells.size() ? cells[index] : kEmpty;
}

const std::vector<CellIndex>& TileMapDrawing::AnimatedCells() const {
    Refresh();
    return animated;
}

void TileMapDrawing::Refresh() const {
    if (!map) {
        cells.clear();
        animated.clear();
        return;
    }
    // The first call gets past this because seen starts at UINT64_MAX, a revision that counting up
    // does not reach in practice.
    if (seen == map->Revision()) return;
    seen = map->Revision();
    const std::vector<TileMapCell>& source = map->Cells();
    // Every cell is reset first, so those skipped below keep no sprite from before.
    cells.assign(source.size(), TileCell{});
    animated.clear();
    for (size_t i = 0; i < source.size(); ++i) {
        const TileMapCell& from = source[i];
        if (from.Empty() || !tiles) continue;
        TileCell& to = cells[i];
        to.sprite = tiles->SpriteFor(from.gid);
        to.flipX = from.flipHorizontal;
        to.flipY = from.flipVertical;
        to.flipDiagonal = from.flipDiagonal;
        to.animation = tiles->AnimationFor(from.gid);
        // Turns the index back into a position: in a map 5 columns wide, index 7 is column 2, row
        // 1. The test on columns guards the division.
        if (to.animation && map->columns > 0)
            animated.push_back({int(i % size_t(map->columns)), int(i / size_t(map->columns))});
    }
}

}  // namespace rpg
