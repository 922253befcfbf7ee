#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tiled/TiledMap.h"

namespace rpg::tiled {

// Reads the file at a path into `text`; false when there is none.
using FileReader = std::function<bool(const std::string& path, std::string& text)>;
bool ReadFromDisk(const std::string& path, std::string& text);
// Reads from disk; a file inside the content folder that is not there is read from the same
// place in the first generated asset folder that has it (tilesets made at build time).
FileReader ReadFromFolders(std::string contentDir, std::vector<std::string> assetDirs);

// The most cells a map may hold in all its layers and chunks, so that no input makes the
// loader allocate without bound.
constexpr int64_t kMaxMapCells = int64_t(1) << 24;

// Loads a Tiled map (.tmx or .tmj; .json counts as .tmj) with its external tilesets (.tsx or
// .tsj, from either) and object templates (.tx or .tj). Paths inside a file resolve against
// that file's folder, and `read` is asked for them as joined. False when anything is wrong,
// with every fault located: "<file>: <layer, object or tileset>: <what was expected>".
bool LoadMap(const std::string& path, TiledMap& map, std::vector<std::string>& faults,
             const FileReader& read = ReadFromDisk);
// The same from the map's text; `file` names it, tells its format and anchors its paths.
bool LoadMapText(const std::string& text, const std::string& file, TiledMap& map,
                 std::vector<std::string>& faults, const FileReader& read = ReadFromDisk);

}  // namespace rpg::tiled
