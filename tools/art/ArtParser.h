#pragma once

#include <string>

#include "tools/art/ArtDocument.h"

namespace rpg::tools {

// Reads a .art source into sprites and animations; throws SourceError on the first fault.
// "import NAME" reads NAME.art beside the file for its palette, images and swaps; importing stops
// the whole chain at the first source that would import itself.
ArtDocument ParseArt(const std::string& file, const std::string& text,
                     const std::vector<std::string>& importing = {});
ArtDocument ParseArtFile(const std::string& path, const std::vector<std::string>& importing = {});

// The name of the tile at column, row of a tile block bigger than one tile.
std::string SubTileName(const std::string& block, int column, int row);

}  // namespace rpg::tools
