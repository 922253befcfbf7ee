#pragma once

#include <vector>

#include "engine/tiled/TiledMap.h"
#include "platform/Math.h"

namespace rpg::tiled {

// The collision of a tile layer as boxes in the layer's own units (`pixelsPerUnit` pixels to a
// unit, y upwards, the map's top-left corner at the origin): the rectangles of its tiles'
// collision shapes, flipped with their tiles, and the bounding boxes of the other shapes.
// Rectangles that fill their cells are merged with their neighbours: runs along each row
// first, then runs of the same columns down the rows.
std::vector<Rect> CollisionBoxes(const TiledMap& map, const Layer& layer, float pixelsPerUnit);

}  // namespace rpg::tiled
