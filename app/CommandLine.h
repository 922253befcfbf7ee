#pragma once

#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"

namespace rpg {

// What the rpg executable was asked to do.
struct CommandLine {
    enum class Mode { Play, Check, Map, Classes, Help };
    Mode mode = Mode::Play;
    bool headless = false;
    RunOptions run;
    std::string screenshotFile;  // window runs: the last frame as PNG
    int fps = -1;        // window runs: frames a second at most, 0 unpaced; -1 the display's
    std::string target;  // the folder of check, the file of map
    std::string error;   // set when the arguments make no sense

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace rpg
