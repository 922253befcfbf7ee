/*
 * Reads a text file and cuts it into trimmed lines without comments or blanks, each with its
 * number in the file. The carriage return counts as blank, because files are read in binary mode
 * and keep theirs.
 */
#include "tools/common/SourceLines.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/common/SourceError.h"

namespace rpg::tools {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word is kept. One that starts a word opens a comment if it stands alone
        // or comes first on the line: "#note" goes, "color #ff0000" stays, and "5 # note" leaves
        // 5.
        if (line[i] != '#') continue;
        bool startsWord = i == 0 || IsBlank(line[i - 1]);
        bool endsWord = i + 1 == line.size() || IsBlank(line[i + 1]);
        if (startsWord && (endsWord || line.find_first_not_of(" \t\r") == i))
            return line.substr(0, i);
    }
    return line;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<SourceLine> SplitSourceLines(const std::string& text) {
    std::vector<SourceLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before empty lines are dropped, so errors name the true line.
        ++number;
        std::string stripped = Trim(StripComment(raw));
        if (!stripped.empty()) lines.push_back({number, stripped});
    }
    return lines;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path, 0, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SourceStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace rpg::tools
