#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace rpg::tools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Single characters standing for colours; '.' is always transparent.
class Palette {
  public:
    static constexpr char transparent = '.';

    Palette();

    void Set(char key, Rgba colour);
    bool Has(char key) const { return defined[static_cast<unsigned char>(key)]; }
    Rgba Colour(char key) const { return colours[static_cast<unsigned char>(key)]; }

    // Whether a character may name a colour: printable and none of the blank, '.', '#', '"', '{',
    // '}'.
    static bool IsUsableKey(char key);
    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Rgba> ParseColour(const std::string& text);

  private:
    std::array<Rgba, 256> colours{};
    std::array<bool, 256> defined{};
};

}  // namespace rpg::tools
