#pragma once

namespace rpg {

class ContentLibrary;

// The system folder of the DejaVu fonts (fonts-dejavu-core).
inline constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

// Registers the asset kind "font": fonts/<name>.ttf of the content, else the system's DejaVu.
void RegisterFontAssets(ContentLibrary& library);

}  // namespace rpg
