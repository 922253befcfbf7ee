#pragma once

#include <string>

#include "tools/audio/Score.h"

namespace rpg::tools {

// Reads a .score source; throws SourceError naming the line of the first fault.
Score ParseScore(const std::string& file, const std::string& text);
Score ParseScoreFile(const std::string& path);

}  // namespace rpg::tools
