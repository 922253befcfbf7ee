#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/TileLayer.h"
#include "platform/Object.h"

namespace rpg {

class MapAsset;
class TileMap;
class TileMapRenderer;

// What the render system draws for a tile map renderer: its object's tile map with the sprites
// of the renderer's map, at the object's world position and scale.
class TileMapDrawing final : public TileLayer {
  public:
    TileMapDrawing(const TileMapRenderer& renderer, const MapAsset* tiles);

    SortingLayer Layer() const override;
    int OrderInLayer() const override;
    Color Tint() const override;
    int Columns() const override;
    int Rows() const override;
    Vec2 CellSize() const override;
    Vec2 Origin() const override;
    const TileCell& Cell(int column, int row) const override;
    uint64_t Revision() const override;
    const std::vector<CellIndex>& AnimatedCells() const override;

  private:
    // Brings the sprites up to date with the tile map's cells.
    void Refresh() const;

    const TileMapRenderer& renderer;
    const MapAsset* tiles;  // nullptr: every cell draws nothing
    Ref<TileMap> map;
    mutable uint64_t seen = UINT64_MAX;
    mutable std::vector<TileCell> cells;
    mutable std::vector<CellIndex> animated;
};

}  // namespace rpg
