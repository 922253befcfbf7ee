#pragma once

#include <stdexcept>
#include <string>

namespace rpg::tools {

// A fault in a text source, located by file and line so that the build log points at it:
// "FILE:LINE: error: MESSAGE".
class SourceError : public std::runtime_error {
  public:
    SourceError(const std::string& file, int line, const std::string& message);
};

}  // namespace rpg::tools
