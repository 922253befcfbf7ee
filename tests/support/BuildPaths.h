#pragma once

#include <string>

namespace rpg::test {

// Where the checkout, the build and the asset tools are, as CMake configured them. Kept out of
// the compile flags of every other test file, so that those compile alike in every checkout and
// a fresh clone reuses what the compiler cache holds.
const std::string& SourceDir();
const std::string& BinaryDir();
const std::string& ToolDir();

}  // namespace rpg::test
