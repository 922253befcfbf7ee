#pragma once

#include <functional>
#include <string>

namespace rpg::tools {

// The shared command line of the generators: OUTPUT_FOLDER SOURCE...; every source is built
// (one failure does not hide the next one's faults) and each fault is one line on stderr.
// Returns the process exit status.
int RunOverSources(
    int argc, char** argv, const std::string& usage,
    const std::function<void(const std::string& folder, const std::string& source)>& build);

}  // namespace rpg::tools
