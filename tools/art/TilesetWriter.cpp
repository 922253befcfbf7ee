/*
 * Writes the tileset XML that goes with a laid-out tile sheet. Properties, solids and animation
 * frames are first collected per tile id, because a block of several tiles has to be split into
 * its cells, and are then written in order of id. Sprites are added before animations, which look
 * up their frames by the names the sprites leave behind.
 */
#include "tools/art/TilesetWriter.h"

#include <cmath>
#include <map>
#include <sstream>

#include "tools/art/ArtParser.h"
#include "tools/art/TileSheetLayout.h"
#include "tools/common/SourceError.h"

namespace rpg::tools {

namespace {

// Prepares text for an attribute in double quotes. It goes character by character, so the '&' of
// an inserted entity is not escaped again.
std::string Escape(const std::string& text) {
    std::string result;
    for (char c : text) {
        switch (c) {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                result += c;
        }
    }
    return result;
}

// What one tile id carries into the tileset.
struct TileEntry {
    std::vector<TileProperty> properties;
    // In pixels of this tile, already cut to its 16x16 area.
    std::vector<PixelRect> solids;
    std::vector<std::pair<int, int>> frames;  // tile id, milliseconds
};

// A named tile or block: its top-left cell and its size in tiles.
struct Cells {
    int column, row, w, h;
};

class TilesetBuilder {
  public:
    TilesetBuilder(const ArtDocument& document, const AtlasLayout& layout)
        : document(document), layout(layout) {}

    // The order matters: AddAnimation finds its frames with named.at, which throws for a name that
    // AddSprite has not stored.
    std::string Build() {
        for (size_t i = 0; i < document.sprites.size(); ++i)
            AddSprite(i);
        for (const AnimationDef& animation : document.animations)
            AddAnimation(animation);
        return Write();
    }

  private:
    // Ids count row by row from 0: with 8 columns, column 3 of row 2 is 19.
    int Id(int column, int row) const { return row * document.columns + column; }

    // Relies on the layout holding one rectangle per sprite at the same index.
    void AddSprite(size_t index) {
        const SpriteDef& sprite = document.sprites[index];
        const PixelRect& rect = layout.rects[index];
        Cells block{rect.x / tileSize, rect.y / tileSize, rect.w / tileSize, rect.h / tileSize};
        named[sprite.name] = block;
        for (int row = 0; row < block.h; ++row)
            for (int column = 0; column < block.w; ++column) {
                // Tiles of a larger block also get names of their own, so an animation can use the
                // whole block or one tile of it.
                if (block.w * block.h > 1)
                    named[SubTileName(sprite.name, column, row)] = {block.column + column,
                                                                    block.row + row, 1, 1};
                TileEntry& entry = tiles[Id(block.column + column, block.row + row)];
                // Every tile of a block carries all of the block's properties.
                entry.properties = sprite.properties;
                // A solid with x 10 and width 12 in a block 32 wide is split at 16: the left tile
                // gets x 10 and width 6, the right one x 0 and width 6. Tiles it does not overlap
                // get nothing.
                for (const PixelRect& solid : sprite.solids) {
                    // The part of the rectangle that falls on this tile, in its own pixels.
                    int left = std::max(solid.x, column * tileSize);
                    int top = std::max(solid.y, row * tileSize);
                    int right = std::min(solid.x + solid.w, (column + 1) * tileSize);
                    int bottom = std::min(solid.y + solid.h, (row + 1) * tileSize);
                    if (right > left && bottom > top)
                        entry.solids.push_back({left - column * tileSize, top - row * tileSize,
                                                right - left, bottom - top});
                }
            }
    }

    // The animation belongs to the tiles of its first frame, so placing that tile on a map shows
    // the animation. The list of frames must not be empty.
    void AddAnimation(const AnimationDef& animation) {
        const Cells& first = named.at(animation.frames.front());
        // Milliseconds per frame, rounded: 8 fps gives 125 and 12 fps gives 83.
        int duration = static_cast<int>(std::lround(1000.0 / animation.fps));
        for (const std::string& frame : animation.frames) {
            const Cells& cells = named.at(frame);
            // Equal sizes ensure that each cell of the first frame has a partner at the same
            // offset in every other frame.
            if (cells.w != first.w || cells.h != first.h)
                throw SourceError(document.file, animation.line,
                                  "expected every frame of the animation '" + animation.name +
                                      "' to be as many tiles as the first, but '" + frame +
                                      "' differs");
        }
        for (int row = 0; row < first.h; ++row)
            for (int column = 0; column < first.w; ++column) {
                TileEntry& entry = tiles[Id(first.column + column, first.row + row)];
                // A tile id holds one animation; a second one would add its frames to the first.
                if (!entry.frames.empty())
                    throw SourceError(
                        document.file, animation.line,
                        "the tile '" + animation.frames.front() + "' already has an animation");
                for (const std::string& frame : animation.frames) {
                    const Cells& cells = named.at(frame);
                    // Each cell runs through the cells at its own offset: in a block of two tiles,
                    // the left one shows the left halves and the right one the right halves.
                    entry.frames.push_back({Id(cells.column + column, cells.row + row), duration});
                }
            }
    }

    std::string Write() const {
        std::ostringstream out;
        int rows = layout.height / tileSize;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<tileset version=\"1.10\" name=\"" << Escape(document.name)
            << "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"" << rows * document.columns
            << "\" columns=\"" << document.columns << "\">\n"
            << " <image source=\"" << Escape(document.name) << ".png\" width=\"" << layout.width
            << "\" height=\"" << layout.height << "\"/>\n";
        for (const auto& [id, entry] : tiles) {
            // AddSprite makes an entry for every tile it covers, even one with nothing to say, and
            // those are left out here.
            if (entry.properties.empty() && entry.solids.empty() && entry.frames.empty()) continue;
            out << " <tile id=\"" << id << "\">\n";
            if (!entry.properties.empty()) {
                out << "  <properties>\n";
                for (const TileProperty& property : entry.properties) {
                    out << "   <property name=\"" << Escape(property.name) << "\"";
                    // The format takes a property without a type as a string.
                    if (property.type != "string") out << " type=\"" << property.type << "\"";
                    out << " value=\"" << Escape(property.value) << "\"/>\n";
                }
                out << "  </properties>\n";
            }
            if (!entry.solids.empty()) {
                out << "  <objectgroup draworder=\"index\">\n";
                // Object ids start again at 1 in each tile.
                int objectId = 1;
                for (const PixelRect& solid : entry.solids)
                    out << "   <object id=\"" << objectId++ << "\" x=\"" << solid.x << "\" y=\""
                        << solid.y << "\" width=\"" << solid.w << "\" height=\"" << solid.h
                        << "\"/>\n";
                out << "  </objectgroup>\n";
            }
            if (!entry.frames.empty()) {
                out << "  <animation>\n";
                for (const auto& [tileId, duration] : entry.frames)
                    out << "   <frame tileid=\"" << tileId << "\" duration=\"" << duration
                        << "\"/>\n";
                out << "  </animation>\n";
            }
            out << " </tile>\n";
        }
        out << "</tileset>\n";
        return out.str();
    }

    const ArtDocument& document;
    const AtlasLayout& layout;
    // Holds whole blocks and their single tiles under their names.
    std::map<std::string, Cells> named;
    // Ordered by id, so the same input gives the same text.
    std::map<int, TileEntry> tiles;
};

}  // namespace

// The layout has to be made from this same document, since sprites and rectangles are matched by
// index.
std::string TilesetXml(const ArtDocument& document, const AtlasLayout& layout) {
    return TilesetBuilder(document, layout).Build();
}

}  // namespace rpg::tools
