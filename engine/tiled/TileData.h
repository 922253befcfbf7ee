#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tiled/TiledMap.h"

namespace rpg::tiled {

// Decodes the text of a tile layer (or chunk): CSV, or base64 of little-endian 32-bit gids,
// uncompressed or compressed with zlib or gzip. At most `expected` + 1 cells are produced, so
// that a longer input is noticed without being held. False with `error` saying what was wrong.
bool DecodeTileText(std::string_view text, std::string_view encoding, std::string_view compression,
                    size_t expected, std::vector<Cell>& cells, std::string& error);

}  // namespace rpg::tiled
