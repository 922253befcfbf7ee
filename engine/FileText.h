#pragma once

#include <string>

namespace rpg {

// Reads the whole of a file into `text`. False when it does not open; `complete` tells whether
// the reading met no error (a folder opens on some systems, but gives nothing to read).
bool ReadFileText(const std::string& path, std::string& text, bool& complete);

}  // namespace rpg
