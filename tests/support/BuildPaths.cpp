/*
 * Turns three path macros from the build into strings, each made on first call and then returned
 * by reference.
 */
#include "tests/support/BuildPaths.h"

namespace rpg::test {

const std::string& SourceDir() {
    static const std::string dir = RPG_SOURCE_DIR;
    return dir;
}

const std::string& BinaryDir() {
    static const std::string dir = RPG_BINARY_DIR;
    return dir;
}

const std::string& ToolDir() {
    static const std::string dir = RPG_TOOL_DIR;
    return dir;
}

}  // namespace rpg::test
