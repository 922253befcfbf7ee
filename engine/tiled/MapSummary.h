#pragma once

#include <string>
#include <vector>

#include "engine/tiled/MapLoader.h"
#include "engine/tiled/TiledMap.h"

namespace rpg::tiled {

// What `rpg map` prints, as JSON text: {"file", "orientation", "width", "height", "tileWidth",
// "tileHeight", "infinite", "layers": [{"name", "kind", "width", "height", "cells" | "objects"
// | "layers"}], "tilesets": [{"name", "firstGid", "tileCount"}], "objectsByClass": {class:
// count}}. Groups list their layers; objects count under their class (a tile object without
// one under its tile's), or the empty string.
std::string SummarizeMap(const TiledMap& map);
// Loads the map and summarizes it; false with the located faults when it does not load.
bool SummarizeMapFile(const std::string& path, std::string& summary,
                      std::vector<std::string>& faults, const FileReader& read = ReadFromDisk);

}  // namespace rpg::tiled
