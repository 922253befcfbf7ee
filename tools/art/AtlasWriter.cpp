/*
 * Writes a parsed art document out as a PNG, an atlas description and, for tile sheets, a tileset.
 * A layout is chosen first, and the JSON, the picture and the tileset all take their positions
 * from it, so they agree with each other. Rectangles are matched to sprites by index, so the
 * layout must hold one for each sprite in document order.
 */
#include "tools/art/AtlasWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "tools/art/ArtParser.h"
#include "tools/art/AtlasPacker.h"
#include "tools/art/TileSheetLayout.h"
#include "tools/art/TilesetWriter.h"
#include "tools/common/OutputFile.h"

namespace rpg::tools {

namespace {

nlohmann::ordered_json SpriteJson(const std::string& name, const PixelRect& rect,
                                  const SpriteDef& sprite, int atlasPixelsPerUnit) {
    nlohmann::ordered_json entry = {{"name", name},
                                    {"x", rect.x},
                                    {"y", rect.y},
                                    {"w", rect.w},
                                    {"h", rect.h},
                                    {"pivotX", sprite.pivotX},
                                    {"pivotY", sprite.pivotY}};
    // Left out when it equals the atlas value, so a reader has to fall back to the atlas's own
    // pixelsPerUnit.
    if (sprite.pixelsPerUnit != atlasPixelsPerUnit) entry["pixelsPerUnit"] = sprite.pixelsPerUnit;
    return entry;
}

}  // namespace

// Only the top level is laid out by hand: plain values stay on their key's line, while array
// elements are dumped compactly on lines of their own. The separator starts as a bare newline and
// gains a comma after the first key, so no comma trails.
std::string AtlasText(const nlohmann::ordered_json& atlas) {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : atlas.items()) {
        // Dumping the key as JSON adds its quotes and any escapes.
        text += separator + std::string(" ") + nlohmann::ordered_json(key).dump() + ": ";
        separator = ",\n";
        if (!value.is_array()) {
            text += value.dump();
            continue;
        }
        text += "[";
        for (size_t i = 0; i < value.size(); ++i)
            text += (i == 0 ? "\n  " : ",\n  ") + value[i].dump();
        // An empty array stays on one line as [].
        text += value.empty() ? "]" : "\n ]";
    }
    return text + "\n}\n";
}

nlohmann::ordered_json AtlasJson(const ArtDocument& document, const AtlasLayout& layout) {
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (size_t i = 0; i < document.sprites.size(); ++i) {
        const SpriteDef& sprite = document.sprites[i];
        const PixelRect& rect = layout.rects[i];
        sprites.push_back(SpriteJson(sprite.name, rect, sprite, document.pixelsPerUnit));
        // Compares areas, so a sprite covering exactly one tile is listed once, under its own name
        // only.
        if (!document.tileSheet || rect.w * rect.h == tileSize * tileSize) continue;
        for (int row = 0; row < rect.h / tileSize; ++row)
            for (int column = 0; column < rect.w / tileSize; ++column) {
                PixelRect tile{rect.x + column * tileSize, rect.y + row * tileSize, tileSize,
                               tileSize};
                // Each tile inherits the pivot and pixels per unit of its block. With the block at
                // x 32 and tiles of size T, column 1 starts at 32 + T.
                sprites.push_back(SpriteJson(SubTileName(sprite.name, column, row), tile, sprite,
                                             document.pixelsPerUnit));
            }
    }
    nlohmann::ordered_json animations = nlohmann::ordered_json::array();
    for (const AnimationDef& animation : document.animations)
        animations.push_back({{"name", animation.name},
                              {"frames", animation.frames},
                              {"fps", animation.fps},
                              {"loop", animation.loop}});
    return {{"image", document.name + ".png"},
            {"width", layout.width},
            {"height", layout.height},
            {"pixelsPerUnit", document.pixelsPerUnit},
            {"sprites", sprites},
            {"animations", animations}};
}

// The picture is at least 1x1, so a document without sprites still gives a surface that can be
// saved. Sprites that PackAtlas put in one place have equal cells, so drawing them again changes
// nothing.
Canvas ComposeAtlas(const ArtDocument& document, const AtlasLayout& layout) {
    Canvas picture(std::max(layout.width, 1), std::max(layout.height, 1));
    for (size_t i = 0; i < document.sprites.size(); ++i)
        picture.Draw(document.sprites[i].image, layout.rects[i].x, layout.rects[i].y);
    return picture;
}

void SavePng(const Canvas& picture, const Palette& palette, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    for (int y = 0; y < picture.Height(); ++y) {
        // Rows are found through the pitch, because SDL may make a row longer than width * 4
        // bytes.
        auto* row =
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < picture.Width(); ++x) {
            Rgba colour = palette.Colour(picture.At(x, y));
            uint8_t* pixel = row + 4 * x;
            // RGBA32 names the byte order in memory, so these four writes hold on little and big
            // endian machines alike.
            pixel[0] = colour.r, pixel[1] = colour.g, pixel[2] = colour.b, pixel[3] = colour.a;
        }
    }
    // The PNG is written under a temporary name and renamed only on success, so a failed save
    // leaves an earlier picture at path as it was.
    std::string temporary = path + ".part";
    int status = IMG_SavePNG(surface, temporary.c_str());
    SDL_FreeSurface(surface);
    if (status != 0) throw std::runtime_error("cannot write " + temporary + ": " + SDL_GetError());
    std::filesystem::rename(temporary, path);
}

void WriteArtOutputs(const ArtDocument& document, const std::string& folder) {
    AtlasLayout layout =
        document.tileSheet ? LayoutTileSheet(document) : PackAtlas(document.sprites);
    // Everything that can fail on content is computed before the first file is touched.
    std::string json = AtlasText(AtlasJson(document, layout));
    // Stays empty for ordinary atlases, which get no .tsx below.
    std::string tileset = document.tileSheet ? TilesetXml(document, layout) : std::string();
    std::filesystem::create_directories(folder);
    std::string stem = folder + "/" + document.name;
    SavePng(ComposeAtlas(document, layout), document.palette, stem + ".png");
    WriteOutputFile(stem + ".atlas.json", json);
    if (document.tileSheet) WriteOutputFile(stem + ".tsx", tileset);
}

}  // namespace rpg::tools
