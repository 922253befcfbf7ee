#pragma once

#include <string>

#include "platform/Assets.h"

namespace rpg {

// A font file: asset kind "font", named after the file without ".ttf" ("DejaVuSans-Bold"), from
// fonts/ of the content folder or the system's DejaVu folder.
struct Font {
    static constexpr const char* assetKind = "font";
    static constexpr const char* defaultName = "DejaVuSans";

    std::string name;
    std::string file;  // path of the .ttf file
};

template <>
struct FieldTraits<const Font*> : AssetFieldTraits<Font> {};

}  // namespace rpg
