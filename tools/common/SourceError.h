#pragma once

#include <stdexcept>
#include <string>

namespace rpg::tools {

// A fault in a text source, located by file and line so that the build log points at it.
class SourceError : public std::runtime_error {
  public:
    SourceError(const std::string& file, int line, const std::string& message);

    const std::string& File() const { return file; }
    int Line() const { return line; }
    const std::string& Message() const { return message; }

  private:
    std::string file;
    int line;
    std::string message;
};

}  // namespace rpg::tools
