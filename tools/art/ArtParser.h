#pragma once

#include <string>

#include "tools/art/ArtDocument.h"

namespace rpg::tools {

// Reads a .art source into sprites and animations; throws SourceError on the first fault.
ArtDocument ParseArt(const std::string& file, const std::string& text);
ArtDocument ParseArtFile(const std::string& path);

// The name of the tile at column, row of a tile block bigger than one tile.
std::string SubTileName(const std::string& block, int column, int row);

}  // namespace rpg::tools
