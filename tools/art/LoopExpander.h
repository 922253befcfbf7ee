#pragma once

#include <string>
#include <vector>

#include "tools/common/SourceLines.h"

namespace rpg::tools {

// Unrolls "for a,b in x,y z,w" ... "done" blocks (nested as deep as wanted), replacing {a} and
// {b} in the body; expanded lines keep the line numbers of the source.
std::vector<SourceLine> ExpandLoops(const std::string& file, const std::vector<SourceLine>& lines);

}  // namespace rpg::tools
