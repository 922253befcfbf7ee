#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/SortingLayer.h"
#include "platform/Sprite.h"

namespace rpg {

struct TileCell {
    const Sprite* sprite = nullptr;  // nullptr: an empty cell
    bool flipX = false, flipY = false;
    bool flipDiagonal = false;  // swaps x and y before the other flips (Tiled's rotations)
    // Set for an animated cell: the sprite shown is animation->FrameAt(DrawList::time).
    const AnimationClip* animation = nullptr;
};

struct CellIndex {
    int column = 0, row = 0;
};

// A grid of sprites drawn as one world command, implemented by the tile maps. A backend bakes
// the static cells into chunk textures and keeps them while Revision() stays the same; animated
// cells are drawn on top each frame.
class TileLayer {
  public:
    virtual ~TileLayer() = default;

    virtual SortingLayer Layer() const = 0;
    virtual int OrderInLayer() const = 0;
    virtual Color Tint() const { return {}; }

    virtual int Columns() const = 0;
    virtual int Rows() const = 0;
    virtual Vec2 CellSize() const = 0;  // world units
    // The world position of the top-left corner of cell (0, 0); rows run down (towards -y).
    // A sprite larger than a cell keeps its bottom-left corner on its cell's.
    virtual Vec2 Origin() const = 0;
    virtual const TileCell& Cell(int column, int row) const = 0;
    // Changes whenever a cell changes.
    virtual uint64_t Revision() const = 0;
    virtual const std::vector<CellIndex>& AnimatedCells() const = 0;
};

}  // namespace rpg
