#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rpg {

// Bit-for-bit comparisons of what a widget drew from, inline and without branches: -0 and 0 draw
// alike but are kept apart, so that a kept drawing is the very one. Nonzero when they differ.
template <class T>
uint64_t BitsDiffer(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0, "compared in 32-bit words");
    uint64_t differ = 0;
    for (size_t i = 0; i < sizeof(T); i += 4) {
        uint32_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + i, 4);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + i, 4);
        differ |= x ^ y;
    }
    return differ;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return BitsDiffer(a, b) == 0;
}

// Short labels compare quicker word by word here than through a library call.
inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    size_t i = 0;
    uint64_t differ = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        differ |= x ^ y;
    }
    for (; i < a.size(); ++i)
        differ |= uint8_t(a[i] ^ b[i]);
    return differ == 0;
}

}  // namespace rpg
