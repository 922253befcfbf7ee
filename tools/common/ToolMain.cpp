/*
 * Hands each source after the output folder to the callback; a std::exception from one is printed
 * and counted, and the loop goes on. Returns 2 for too few arguments, 1 after failures, otherwise
 * 0.
 */
#include "tools/common/ToolMain.h"

#include <exception>
#include <iostream>

namespace rpg::tools {

int RunOverSources(
    int argc, char** argv, const std::string& usage,
    const std::function<void(const std::string& folder, const std::string& source)>& build) {
    if (argc < 3) {
        std::cerr << "usage: " << usage << "\n";
        return 2;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        try {
            build(argv[1], argv[i]);
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace rpg::tools
