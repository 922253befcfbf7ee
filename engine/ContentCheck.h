#pragma once

#include <string>
#include <vector>

namespace rpg {

// Loads every template, map and scene of a content folder without running them and returns every
// fault found, each naming its file and place.
std::vector<std::string> CheckContent(const std::string& contentDir,
                                      const std::vector<std::string>& assetDirs);

}  // namespace rpg
