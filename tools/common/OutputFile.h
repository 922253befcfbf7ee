#pragma once

#include <string>

namespace rpg::tools {

// Writes through a temporary file renamed into place, so a failed run never leaves half a file
// that a later build would take as up to date. Throws std::runtime_error on failure.
void WriteOutputFile(const std::string& path, const std::string& bytes);

}  // namespace rpg::tools
