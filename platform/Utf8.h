#pragma once

#include <cstddef>
#include <string_view>

// Counting characters (code points) of UTF-8 text; a stray continuation byte belongs to the
// character before it.
namespace rpg::Utf8 {

// A byte that continues a character rather than starting one.
inline bool Continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

inline size_t Length(std::string_view text) {
    size_t count = 0;
    for (char byte : text)
        count += !Continues(byte);
    return count;
}

// The bytes of the first `characters` characters (all of the text when it has fewer).
inline size_t PrefixBytes(std::string_view text, size_t characters) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size(); ++at) {
        if (Continues(text[at])) continue;
        if (seen++ == characters) return at;
    }
    return text.size();
}

}  // namespace rpg::Utf8
