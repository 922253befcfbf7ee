#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace rpg::tiled {

// Turns a TMX, TSX or TX document into the tree that the same file saved as JSON (TMJ, TSJ,
// TJ) parses into, so that one reader builds the map from either: element attributes become
// entries (as text), children become the JSON format's lists and entries (layers, objects,
// tiles, chunks, points ...). A layer's <data> lends its encoding and compression to the layer;
// data in the old <tile gid=".."/> form becomes a list of gids. Malformed XML is a fault with
// its line, and leaves the tree null.
Value ReadTmx(const std::string& text, const std::string& file, std::vector<std::string>& faults);

}  // namespace rpg::tiled
