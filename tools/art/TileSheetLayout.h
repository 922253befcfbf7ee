#pragma once

#include "tools/art/ArtDocument.h"

namespace rpg::tools {

// Places tiles of 16x16 (and blocks of several tiles) on a grid of the document's columns in
// definition order: each at the first free cell at or after the previous one where it fits.
// Throws SourceError for a block wider than the sheet.
AtlasLayout LayoutTileSheet(const ArtDocument& document);

constexpr int tileSize = 16;

}  // namespace rpg::tools
