#include "backends/sdl/TextLines.h"

namespace rpg {

namespace {

int Width(TTF_Font* font, const std::string& text, size_t from, size_t to) {
    int width = 0, height = 0;
    std::string part = text.substr(from, to - from);
    return TTF_SizeUTF8(font, part.c_str(), &width, &height) == 0 ? width : 0;
}

}  // namespace

std::string BreakLines(TTF_Font* font, std::string text, int wrapWidth) {
    if (wrapWidth <= 0) return text;
    size_t lineStart = 0, lastSpace = std::string::npos;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool paragraphEnds = i == text.size() || text[i] == '\n';
        if (!paragraphEnds && text[i] != ' ') continue;
        // A word ends at i: past the width, the line ends at the space before it.
        if (lastSpace != std::string::npos && Width(font, text, lineStart, i) > wrapWidth) {
            text[lastSpace] = '\n';
            lineStart = lastSpace + 1;
        }
        lastSpace = paragraphEnds ? std::string::npos : i;
        if (paragraphEnds) lineStart = i + 1;
    }
    return text;
}

}  // namespace rpg
