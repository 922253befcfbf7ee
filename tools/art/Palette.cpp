/*
 * Maps single characters to colours through two tables indexed by character code, and parses
 * colour texts.
 */
#include "tools/art/Palette.h"

namespace rpg::tools {

Palette::Palette() {
    // Its colour stays at the zero default, which has alpha 0.
    defined[static_cast<unsigned char>(transparent)] = true;
}

void Palette::Set(char key, Rgba colour) {
    // A plain char can be negative, so it is cast before indexing.
    colours[static_cast<unsigned char>(key)] = colour;
    defined[static_cast<unsigned char>(key)] = true;
}

bool Palette::IsUsableKey(char key) {
    return key > ' ' && key < 127 && key != transparent && key != '#' && key != '"' && key != '{' &&
           key != '}';
}

// "#ff8000" gives 255, 128, 0 and keeps the preset alpha of 255. The accepted lengths leave whole
// pairs of digits after the '#'.
std::optional<Rgba> Palette::ParseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        unsigned value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            char c = text[j];
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + digit;
        }
        bytes[(i - 1) / 2] = static_cast<uint8_t>(value);
    }
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace rpg::tools
