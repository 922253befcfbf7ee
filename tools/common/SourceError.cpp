/*
 * Joins the location and message into the text that what() returns.
 */
#include "tools/common/SourceError.h"

namespace rpg::tools {

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message) {}

}  // namespace rpg::tools
