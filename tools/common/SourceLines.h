#pragma once

#include <string>
#include <vector>

namespace rpg::tools {

// One non-blank line of a text source with its comment removed.
struct SourceLine {
    int number = 0;
    std::string text;
};

// The whole file; a file that cannot be read is a SourceError at line 0.
std::string ReadTextFile(const std::string& path);

// The non-blank lines of a source; '#' starts a comment at the start of a line or after a blank
// when it is followed by a blank or the line end, so "#rrggbb" colours stay intact.
std::vector<SourceLine> SplitSourceLines(const std::string& text);

// The file name without folders and extension: the name of what a source produces.
std::string SourceStem(const std::string& path);

}  // namespace rpg::tools
