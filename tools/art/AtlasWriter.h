#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "tools/art/ArtDocument.h"

namespace rpg::tools {

// The atlas description other code reads: image, size, pixels per unit, sprites (x, y top-left,
// pivot in 0..1 with y from the bottom) and animations. Blocks of a tile sheet bigger than one
// tile are listed whole and as their tiles NAME_<column>_<row>.
nlohmann::ordered_json AtlasJson(const ArtDocument& document, const AtlasLayout& layout);

// The atlas as text with one sprite or animation a line, so that diffs and readers stay short.
std::string AtlasText(const nlohmann::ordered_json& atlas);

// The atlas picture: every sprite drawn at its place, coloured by the palette.
Canvas ComposeAtlas(const ArtDocument& document, const AtlasLayout& layout);

// Throws std::runtime_error when the picture cannot be written.
void SavePng(const Canvas& picture, const Palette& palette, const std::string& path);

// Writes <name>.png, <name>.atlas.json and, for tile sheets, <name>.tsx into folder; each file
// appears whole or not at all.
void WriteArtOutputs(const ArtDocument& document, const std::string& folder);

}  // namespace rpg::tools
