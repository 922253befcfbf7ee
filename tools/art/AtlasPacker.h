#pragma once

#include "tools/art/ArtDocument.h"

namespace rpg::tools {

// Shelf packing, tallest first, with one transparent pixel between sprites; sprites with the
// same pixels share one place. The same sprites always give the same layout.
AtlasLayout PackAtlas(const std::vector<SpriteDef>& sprites);

}  // namespace rpg::tools
