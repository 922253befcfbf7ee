#pragma once

#include <string>

#include "tools/art/ArtDocument.h"

namespace rpg::tools {

// The external tileset of a tile sheet: the image, per-tile properties, collision rectangles and
// animations (an animation of blocks animates each of their tiles). Throws SourceError for an
// animation whose frames differ in size.
std::string TilesetXml(const ArtDocument& document, const AtlasLayout& layout);

}  // namespace rpg::tools
