/*
 * Reads a Tiled map, in XML or JSON, into a TiledMap, and gathers faults as it goes instead of
 * stopping at the first. A file is parsed to a tree, which Loader then walks: map fields,
 * tilesets, then layers with their cells, objects and properties. Tilesets come before layers
 * because gids are checked against them. Tileset and template files named on the way are fetched
 * through the caller's FileReader and cached by path in the Loader, which also keeps a running
 * count of cells. A load succeeds when it added no fault; otherwise the map holds what could be
 * read.
 */
#include "engine/tiled/MapLoader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/FileText.h"
#include "engine/SceneLoader.h"
#include "engine/tiled/FieldReader.h"
#include "engine/tiled/RecordEntries.h"
#include "engine/tiled/TileData.h"
#include "engine/tiled/TmxReader.h"

namespace rpg::tiled {

namespace fs = std::filesystem;

namespace {

// Also the limit for spacing and margin, so that sums such as tile size plus spacing stay well
// within an int.
constexpr int kMaxTileSize = 1 << 16;
// Ids and frame durations are kept in ints.
constexpr int kMaxId = INT_MAX;
// Class values nested deeper than this are refused rather than followed.
constexpr int kMaxDepth = 32;
// Files larger than this are not maps.
constexpr uintmax_t kMaxFileBytes = uintmax_t(1) << 28;

const char* const kOrientations[] = {"orthogonal", "isometric", "staggered", "hexagonal"};
const char* const kRenderOrders[] = {"right-down", "right-up", "left-down", "left-up"};
// In the order of PropertyType's enumerators: ReadProperty casts the index of the name it finds to
// the enum, so a change to one needs the same change to the other.
constexpr std::string_view kPropertyTypes[] = {"string", "int",  "float",  "bool",
                                               "color",  "file", "object", "class"};

template <size_t N>
bool OneOf(const std::string& text, const char* const (&names)[N]) {
    // The match is exact, with case: "Orthogonal" is not "orthogonal".
    return std::find(std::begin(names), std::end(names), text) != std::end(names);
}

// Joins the names for a fault message, as in "right-down, right-up, left-down, left-up". The
// element type is a parameter because the tables hold C strings or string views.
template <class Name, size_t N>
std::string Listed(const Name (&names)[N]) {
    std::string list;
    for (const Name& name : names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// A path named inside `file`, relative to the file's folder.
std::string Resolve(const std::string& file, const std::string& relative) {
    // From "maps/village.tmx", "../tiles/town.tsx" gives "tiles/town.tsx". This works on the text
    // alone, without the disk. The normal form lets different spellings of a path share one cache
    // entry, and lets RemapTemplateGid compare paths as strings. An absolute path replaces the
    // folder.
    return (fs::path(file).parent_path() / relative).lexically_normal().generic_string();
}

enum class Format { Xml, Json, Unknown };

// Goes by the extension in any case, so "A.TMX" is XML; the contents are not looked at.
Format FormatOf(const std::string& file) {
    std::string extension = fs::path(file).extension().string();
    // Through unsigned char, as tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".tmx" || extension == ".tsx" || extension == ".tx") return Format::Xml;
    if (extension == ".tmj" || extension == ".tsj" || extension == ".tj" || extension == ".json")
        return Format::Json;
    return Format::Unknown;
}

// Gives a fault's place such as layer "Ground" (id 3), without the id when it is 0, which also
// stands for a missing one.
std::string LayerPlace(const Layer& layer) {
    return "layer " + Quote(layer.name) +
           (layer.id > 0 ? " (id " + std::to_string(layer.id) + ")" : "");
}

// A parsed file: a JSON tree, or an XML document that holds its tree and the elements the
// tree stands for. Null after a fault.
struct Parsed {
    Value json;
    std::unique_ptr<TmxDocument> xml;
    // After a failed XML read there is no document and `json` is still null, so callers need to
    // test just this value. It refers into the Parsed, which must outlive its use.
    const Value& Root() const { return xml ? xml->Root() : json; }
};

// What came of reading one template file, as LoadTemplate caches it. `ok` stays false until the
// whole file is read without a fault, so a failed template is remembered too.
struct Template {
    bool ok = false;
    MapObject object;
    std::string tilesetSource;  // the tileset a tile object's gid counts in
    int firstGid = 1;
};

// Holds what one load shares: the place of faults, the caches and the cell count. The count is not
// reset, so a Loader is good for one map. It keeps references to `faults` and `read`, which must
// outlive it.
class Loader {
  public:
    Loader(std::vector<std::string>& faults, const FileReader& read)
        : faults(faults), reader(faults), read(read) {}

    bool LoadText(std::string text, const std::string& file, TiledMap& out,
                  const TmxDocument::Original& original) {
        // Success is judged by what this load adds, so faults already in the caller's list do not
        // count against it.
        size_t before = faults.size();
        out = TiledMap{};
        out.file = file;
        // Set before anything is read, as the gid checks look for tilesets in the map while it is
        // being filled.
        map = &out;
        Parsed parsed = Parse(std::move(text), file, original);
        if (!parsed.Root().IsNull()) {
            // Gives the reader the file that faults are reported in and that relative paths are
            // resolved against.
            FieldReader::Document document(reader, file, parsed.xml.get());
            ReadMap(parsed.Root(), out);
        }
        return faults.size() == before;
    }

    bool LoadFile(const std::string& path, TiledMap& out) {
        std::string text;
        if (!read(path, text)) {
            // Put straight in the list, since the reader has no open document yet.
            faults.push_back(path + ": no such map file, or it cannot be read");
            return false;
        }
        // Parsing consumes the text, so the file is read anew if a fault needs it.
        return LoadText(std::move(text), path, out, ReadAgain(path));
    }

  private:
    // The file's text once more, for the line of a fault found where the first reading was
    // parsed in place.
    TmxDocument::Original ReadAgain(const std::string& path) const {
        // Holds its own copy of the path but points to this Loader, so it must not be called after
        // the Loader is gone.
        return [this, path] {
            std::string text;
            read(path, text);
            return text;
        };
    }

    Parsed Parse(std::string text, const std::string& file,
                 const TmxDocument::Original& original) {
        Parsed parsed;
        switch (FormatOf(file)) {
            case Format::Xml:
                parsed.xml = std::make_unique<TmxDocument>();
                // Dropping the document makes Root() fall back to the null `json`, which tells
                // callers that the read failed.
                if (!parsed.xml->Read(std::move(text), file, faults, original)) parsed.xml.reset();
                return parsed;
            case Format::Json:
                parsed.json = SceneLoader::ParseJson(text, file, faults);
                return parsed;
            case Format::Unknown:
                break;
        }
        faults.push_back(file +
                         ": unknown kind of Tiled file (expected .tmx, .tsx, .tx, .tmj, .tsj, "
                         ".tj or .json)");
        return parsed;
    }

    // A document that another names, null after a fault.
    Parsed ReadDocument(const std::string& path, const char* what) {
        std::string text;
        if (!read(path, text)) {
            // The named file has no document open yet, so the fault lands at the place that names
            // it.
            reader.Fault(std::string(what) + " file " + Quote(path) + " not found");
            return {};
        }
        return Parse(std::move(text), path, ReadAgain(path));
    }

    // Checks that a file holds the kind of thing its user wants, so that a tileset named as a
    // template, say, is refused before its fields are read.
    bool ExpectType(const Value& root, const char* type) {
        if (root.GetKind() != Value::Kind::Record) {
            reader.Fault(std::string("expected a ") + type + " (a record), got " + root.Describe());
            return false;
        }
        // Starts as the expected type, so a file that leaves out "type" passes and one that states
        // another is a fault.
        std::string written = type;
        reader.Text(root, "type", written);
        if (written == type) return true;
        reader.Fault(std::string("expected a ") + type + ", but the file holds a " + written);
        return false;
    }

    // Returns nullptr both for an absent key and for a value of another kind, but only the second
    // is a fault; callers treat either as nothing to read.
    const Value::List* List(const Value& record, const char* key) {
        const Value* value = record.Find(key);
        if (!value) return nullptr;
        if (value->GetKind() == Value::Kind::List) return &value->AsList();
        reader.Fault(std::string(key) + ": expected a list, got " + value->Describe());
        return nullptr;
    }

    // The same rule as List, for a record.
    const Value* Record(const Value& record, const char* key) {
        const Value* value = record.Find(key);
        if (!value) return nullptr;
        if (value->GetKind() == Value::Kind::Record) return value;
        reader.Fault(std::string(key) + ": expected a record, got " + value->Describe());
        return nullptr;
    }

    // ---- Map -----------------------------------------------------------------------------

    void ReadMap(const Value& root, TiledMap& out) {
        if (!ExpectType(root, "map")) return;
        if (reader.Text(root, "orientation", out.orientation, true) &&
            !OneOf(out.orientation, kOrientations))
            reader.Fault("orientation: expected one of " + Listed(kOrientations) + ", got " +
                         Quote(out.orientation));
        if (reader.Text(root, "renderorder", out.renderOrder) &&
            !OneOf(out.renderOrder, kRenderOrders))
            reader.Fault("renderorder: expected one of " + Listed(kRenderOrders) + ", got " +
                         Quote(out.renderOrder));
        reader.Boolean(root, "infinite", out.infinite);
        // An infinite map may give its size as 0, since its cells lie in chunks; a finite one
        // needs at least one cell each way.
        int least = out.infinite ? 0 : 1;
        // This bounds each side alone. The total is counted in ReadCells, layer by layer.
        reader.Integer(root, "width", out.width, least, int(kMaxMapCells), true);
        reader.Integer(root, "height", out.height, least, int(kMaxMapCells), true);
        reader.Integer(root, "tilewidth", out.tileWidth, 1, kMaxTileSize, true);
        reader.Integer(root, "tileheight", out.tileHeight, 1, kMaxTileSize, true);
        out.hasBackground = reader.Colour(root, "backgroundcolor", out.background);
        ReadProperties(root, out.properties);
        // Must come before the layers: their cells and tile objects are checked against these
        // gids, and tiles from templates are renumbered to them.
        if (const Value::List* tilesets = List(root, "tilesets")) ReadTilesets(*tilesets, out);
        // Layers at the top have no parent, so their offsets add up from zero.
        if (const Value::List* layers = List(root, "layers"))
            ReadLayers(*layers, out.layers, Point{});
    }

    // ---- Tilesets ------------------------------------------------------------------------

    void ReadTilesets(const Value::List& list, TiledMap& out) {
        // Takes in the tilesets one by one, sorts them by first gid, then checks the ranges
        // against each other. A tileset with faults is kept in the list too, so that the checks
        // after it can go on.
        for (const Value& record : list) {
            Tileset tileset;
            if (record.GetKind() != Value::Kind::Record) {
                reader.Fault("tilesets: expected a tileset record, got " + record.Describe());
                continue;
            }
            std::string source;
            reader.Text(record, "source", source);
            reader.Text(record, "name", tileset.name);
            FieldReader::Place place(reader,
                                     "tileset " + Quote(source.empty() ? tileset.name : source));
            reader.Integer(record, "firstgid", tileset.firstGid, 1, int(kGidMask), true);
            if (source.empty()) {
                ReadTilesetBody(record, tileset);
            } else if (const Tileset* external = ExternalTileset(Resolve(reader.File(), source))) {
                // The first gid belongs to the map, not to the tileset's file, so it is saved
                // before the copy overwrites the record. The cached original is left as it is,
                // because the map may name the same file again with another first gid.
                int firstGid = tileset.firstGid;
                tileset = *external;
                tileset.firstGid = firstGid;
            }
            out.tilesets.push_back(std::move(tileset));
        }
        // Brings neighbouring ranges together, so that comparing each with the next finds an
        // overlap, and puts the lowest gids in front, where InFirstTileset looks.
        std::stable_sort(
            out.tilesets.begin(), out.tilesets.end(),
            [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
        for (size_t i = 0; i < out.tilesets.size(); ++i) {
            const Tileset& tileset = out.tilesets[i];
            // A span of 100 from gid 1 ends at 101, so the tileset holds 1-100 and the next may
            // start at 101 but not at 100. The sum is in 64 bits, as it can pass an int.
            int64_t end = int64_t(tileset.firstGid) + tileset.GidSpan();  // one past its last
            std::string gids =
                "gids " + std::to_string(tileset.firstGid) + "-" + std::to_string(end - 1);
            if (end - 1 > int64_t(kGidMask))
                reader.Fault("tileset " + Quote(tileset.name) + " (" + gids +
                             ") goes past the highest gid, " + std::to_string(kGidMask));
            if (i + 1 < out.tilesets.size() && end > out.tilesets[i + 1].firstGid)
                reader.Fault("tileset " + Quote(tileset.name) + " (" + gids +
                             ") overlaps tileset " + Quote(out.tilesets[i + 1].name) +
                             ", which starts at gid " +
                             std::to_string(out.tilesets[i + 1].firstGid));
        }
    }

    // Reads an external tileset once for each path. A failure is cached as an empty entry, so
    // naming the file again adds no second report. Entries of a std::map do not move, so the
    // pointer stays valid while others are added.
    const Tileset* ExternalTileset(const std::string& path) {
        auto it = externalTilesets.find(path);
        if (it != externalTilesets.end()) return it->second ? &*it->second : nullptr;
        Parsed parsed = ReadDocument(path, "tileset");
        const Value& root = parsed.Root();
        std::optional<Tileset> tileset;
        if (!root.IsNull()) {
            FieldReader::Document document(reader, path, parsed.xml.get());
            // Counted from here, so faults from elsewhere in the map do not discard this tileset.
            size_t before = reader.FaultCount();
            if (ExpectType(root, "tileset")) {
                tileset.emplace();
                // The resolved path, which RemapTemplateGid compares with the one a template
                // names.
                tileset->source = path;
                ReadTilesetBody(root, *tileset);
                // A tileset read with faults is not handed out at all; the caller then keeps its
                // bare record.
                if (reader.FaultCount() > before) tileset.reset();
            }
        }
        it = externalTilesets.emplace(path, std::move(tileset)).first;
        return it->second ? &*it->second : nullptr;
    }

    // Serves both a tileset embedded in the map and one in its own file; the reader's current file
    // decides what the image path is relative to.
    void ReadTilesetBody(const Value& record, Tileset& tileset) {
        reader.Text(record, "name", tileset.name);
        reader.Text(record, "class", tileset.className);
        reader.Integer(record, "tilewidth", tileset.tileWidth, 1, kMaxTileSize, true);
        reader.Integer(record, "tileheight", tileset.tileHeight, 1, kMaxTileSize, true);
        reader.Integer(record, "spacing", tileset.spacing, 0, kMaxTileSize);
        reader.Integer(record, "margin", tileset.margin, 0, kMaxTileSize);
        // Whether the file gave the counts matters below: those it left out are worked out from
        // the image.
        bool hasColumns = reader.Integer(record, "columns", tileset.columns, 0, int(kGidMask));
        bool hasCount = reader.Integer(record, "tilecount", tileset.tileCount, 0, int(kGidMask));
        std::string image;
        if (reader.Text(record, "image", image) && !image.empty())
            tileset.imagePath = Resolve(reader.File(), image);
        // A single &, so that the height is read, and its faults found, even when the width is
        // missing.
        bool hasSize =
            reader.Integer(record, "imagewidth", tileset.imageWidth, 0, int(kMaxMapCells)) &
            reader.Integer(record, "imageheight", tileset.imageHeight, 0, int(kMaxMapCells));
        if (const Value* offset = Record(record, "tileoffset")) {
            reader.Number(*offset, "x", tileset.tileOffset.x);
            reader.Number(*offset, "y", tileset.tileOffset.y);
        }
        ReadProperties(record, tileset.properties);
        if (const Value::List* tiles = List(record, "tiles")) ReadTiles(*tiles, tileset);

        if (tileset.IsCollection()) {
            // In a collection each tile has its own record, so their number stands in for a
            // missing count.
            if (!hasCount) tileset.tileCount = int(tileset.tiles.size());
        } else if (!hasCount || !hasColumns) {
            // Old files leave the counts to be worked out from the image.
            if (!hasSize)
                hasSize = PngSize(tileset.imagePath, tileset.imageWidth, tileset.imageHeight);
            if (!hasSize) {
                reader.Fault("expected tilecount and columns, or the size of the image " +
                             Quote(tileset.imagePath) + " to count the tiles");
            } else if (tileset.tileWidth > 0 && tileset.tileHeight > 0) {
                // Counts the tiles along one side. Spacing is added once because none follows the
                // last tile: with no margin, tiles of 16 and spacing of 2, a side of 70 gives 72 /
                // 18 = 4. Both tile sizes are above zero here, so the division is defined, and an
                // image smaller than one tile gives 0.
                auto fit = [&](int image, int tile) {
                    int64_t room = int64_t(image) - 2 * tileset.margin + tileset.spacing;
                    return int(std::max<int64_t>(0, room / (tile + tileset.spacing)));
                };
                int columns = fit(tileset.imageWidth, tileset.tileWidth);
                if (!hasColumns) tileset.columns = columns;
                // Multiplied in 64 bits and capped at the highest gid, so that the count fits an
                // int.
                if (!hasCount)
                    tileset.tileCount = int(std::min<int64_t>(
                        int64_t(columns) * fit(tileset.imageHeight, tileset.tileHeight), kGidMask));
            }
        }
        // Comes last, as it needs the final tile count and the sorted tiles.
        CheckTiles(tileset);
    }

    // The size in a PNG file's header.
    bool PngSize(const std::string& path, int& width, int& height) {
        // A PNG starts with an 8-byte signature, then the IHDR chunk: its length, its name at byte
        // 12, the width at 16 and the height at 20. So 24 bytes are needed, and anything else is
        // no size.
        std::string bytes;
        if (!read(path, bytes) || bytes.size() < 24 ||
            bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
            return false;
        // PNG numbers have their high byte first: 00 00 01 40 is 320. Going through unsigned char
        // keeps bytes from 0x80 up from turning negative.
        auto big = [&](size_t at) {
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
        };
        // Both are tested before either is written, so the caller's sizes are unchanged on failure
        // and the casts to int cannot overflow.
        if (big(16) > uint32_t(kMaxMapCells) || big(20) > uint32_t(kMaxMapCells)) return false;
        width = int(big(16));
        height = int(big(20));
        return true;
    }

    void ReadTiles(const Value::List& list, Tileset& tileset) {
        // Reads the records of single tiles, which a grid tileset has just for tiles with
        // something to say, such as a class, a collision shape or an animation.
        for (size_t i = 0; i < list.size(); ++i) {
            const Value& record = list[i];
            Tile tile;
            if (record.GetKind() != Value::Kind::Record) {
                reader.Fault("tiles: expected a tile record, got " + record.Describe());
                continue;
            }
            // Read before the place is named, so that faults can tell the tile by its id, or by
            // its index without one.
            bool hasId = reader.Integer(record, "id", tile.id, 0, int(kGidMask), true);
            FieldReader::Place place(reader, hasId ? "tile " + std::to_string(tile.id)
                                                   : "tile at index " + std::to_string(i));
            reader.Text(record, "type", tile.className);
            // Tiled has written a tile's class under either key; where both are there, this later
            // read wins.
            reader.Text(record, "class", tile.className);
            ReadProperties(record, tile.properties);
            std::string image;
            if (reader.Text(record, "image", image) && !image.empty())
                tile.imagePath = Resolve(reader.File(), image);
            reader.Integer(record, "imagewidth", tile.imageWidth, 0, int(kMaxMapCells));
            reader.Integer(record, "imageheight", tile.imageHeight, 0, int(kMaxMapCells));
            // False, because these shapes belong to a tileset: they cannot use templates, and a
            // gid in them is not looked up in the map.
            if (const Value* group = Record(record, "objectgroup"))
                ReadObjects(reader.Entry(*group, "objects"), tile.collision, false);
            if (const Value::List* frames = List(record, "animation")) {
                for (size_t f = 0; f < frames->size(); ++f) {
                    FieldReader::Place framePlace(reader, "frame " + std::to_string(f + 1));
                    AnimationFrame frame;
                    const Value& entry = (*frames)[f];
                    if (entry.GetKind() != Value::Kind::Record) {
                        reader.Fault("expected a frame record, got " + entry.Describe());
                        continue;
                    }
                    reader.Integer(entry, "tileid", frame.tileId, 0, int(kGidMask), true);
                    reader.Integer(entry, "duration", frame.durationMs, 0, kMaxId, true);
                    tile.animation.push_back(frame);
                }
            }
            // A tile without an id could not be found again, so it is read for its faults and then
            // dropped.
            if (hasId) tileset.tiles.push_back(std::move(tile));
        }
        // Puts equal ids side by side, where CheckTiles compares neighbours; the stable sort keeps
        // them in file order.
        std::stable_sort(tileset.tiles.begin(), tileset.tiles.end(),
                         [](const Tile& a, const Tile& b) { return a.id < b.id; });
    }

    void CheckTiles(const Tileset& tileset) {
        // In a grid, any id below the count is a tile, with or without a record of its own; a
        // collection has just the tiles it lists. For a grid of 4 tiles, ids 0 to 3 exist.
        bool grid = !tileset.IsCollection();
        auto exists = [&](int id) {
            return grid ? id < tileset.tileCount : !!tileset.FindTile(id);
        };
        // Runs over the finished list, since an animation may show a tile that comes later in the
        // file.
        for (size_t i = 0; i < tileset.tiles.size(); ++i) {
            const Tile& tile = tileset.tiles[i];
            std::string place = "tile " + std::to_string(tile.id);
            if (i > 0 && tileset.tiles[i - 1].id == tile.id)
                reader.Fault(place + ": the tile is listed twice");
            if (grid && tile.id >= tileset.tileCount)
                reader.Fault(place + ": expected a tile id below the tile count, " +
                             std::to_string(tileset.tileCount));
            for (const AnimationFrame& frame : tile.animation)
                if (!exists(frame.tileId))
                    reader.Fault(place + ": the animation shows tile " +
                                 std::to_string(frame.tileId) + ", which the tileset lacks");
        }
    }

    // ---- Layers --------------------------------------------------------------------------

    void ReadLayers(const Value::List& list, std::vector<Layer>& out, Point parentOffset) {
        out.reserve(list.size());
        for (const Value& record : list) {
            if (record.GetKind() != Value::Kind::Record) {
                reader.Fault("layers: expected a layer record, got " + record.Describe());
                continue;
            }
            // Added first and filled in place. Layers inside a group go into that group's own
            // list, so this reference stays good while they are read.
            out.emplace_back();
            ReadLayer(record, out.back(), parentOffset);
        }
    }

    void ReadLayer(const Value& record, Layer& layer, Point parentOffset) {
        reader.Integer(record, "id", layer.id, 0, kMaxId);
        reader.Text(record, "name", layer.name);
        // Follows the id and the name, as the place is made of them; faults in those two are
        // reported at the parent's place.
        FieldReader::Place place(reader, LayerPlace(layer));
        std::string type;
        reader.Text(record, "type", type, true);
        reader.Text(record, "class", layer.className);
        reader.Boolean(record, "visible", layer.visible);
        if (reader.Number(record, "opacity", layer.opacity) &&
            (layer.opacity < 0 || layer.opacity > 1))
            reader.Fault("opacity: expected a number from 0 to 1, got " +
                         std::to_string(layer.opacity));
        reader.Number(record, "offsetx", layer.offset.x);
        reader.Number(record, "offsety", layer.offset.y);
        // A layer at (5, 8) in a group at (10, 0) has the total offset (15, 8). The group passes
        // its total on below, so the sum covers groups at every depth.
        layer.totalOffset = {parentOffset.x + layer.offset.x, parentOffset.y + layer.offset.y};
        reader.Number(record, "parallaxx", layer.parallax.x);
        reader.Number(record, "parallaxy", layer.parallax.y);
        reader.Colour(record, "tintcolor", layer.tint);
        ReadProperties(record, layer.properties);
        // The type decides which fields are read next; the ones above are shared by all kinds of
        // layers.
        if (type == "tilelayer") {
            layer.kind = LayerKind::Tiles;
            ReadTileLayer(record, layer);
        } else if (type == "objectgroup") {
            layer.kind = LayerKind::Objects;
            // Asked for as a Field and not with List, because in an XML file the objects are read
            // from the element itself.
            ReadObjects(reader.Entry(record, "objects"), layer.objects, true);
        } else if (type == "imagelayer") {
            layer.kind = LayerKind::Image;
            std::string image;
            if (reader.Text(record, "image", image) && !image.empty())
                layer.imagePath = Resolve(reader.File(), image);
            reader.Boolean(record, "repeatx", layer.repeatX);
            reader.Boolean(record, "repeaty", layer.repeatY);
        } else if (type == "group") {
            layer.kind = LayerKind::Group;
            // The layers in a group are read by the same code, one level down.
            if (const Value::List* layers = List(record, "layers"))
                ReadLayers(*layers, layer.layers, layer.totalOffset);
        } else if (!type.empty()) {
            reader.Fault("type: expected tilelayer, objectgroup, imagelayer or group, got " +
                         Quote(type));
        }
    }

    // Reads either chunks or one block of data. When "chunks" is there it is used and "data" is
    // not looked at.
    void ReadTileLayer(const Value& record, Layer& layer) {
        // Both sides are read before either is judged, so a layer can report two faults at once.
        bool sized = reader.Integer(record, "width", layer.width, 0, int(kMaxMapCells), true) &
                     reader.Integer(record, "height", layer.height, 0, int(kMaxMapCells), true);
        std::string encoding, compression;
        // Given once for the layer, and used for the data of each chunk in it.
        reader.Text(record, "encoding", encoding);
        reader.Text(record, "compression", compression);
        if (const Value::List* chunks = List(record, "chunks")) {
            for (const Value& entry : *chunks) {
                if (entry.GetKind() != Value::Kind::Record) {
                    reader.Fault("chunks: expected a chunk record, got " + entry.Describe());
                    continue;
                }
                Chunk chunk;
                bool placed = reader.Integer(entry, "x", chunk.x, -(1 << 30), 1 << 30, true) &
                              reader.Integer(entry, "y", chunk.y, -(1 << 30), 1 << 30, true);
                FieldReader::Place place(
                    reader, "chunk at " + std::to_string(chunk.x) + ", " + std::to_string(chunk.y));
                bool chunkSized =
                    reader.Integer(entry, "width", chunk.width, 1, int(kMaxMapCells), true) &
                    reader.Integer(entry, "height", chunk.height, 1, int(kMaxMapCells), true);
                // The size must be good before ReadCells can know how many cells to expect. A
                // chunk with a fault here is left out, and the others are still read.
                if (placed && chunkSized &&
                    ReadCells(entry, encoding, compression, chunk.width, chunk.height,
                              chunk.cells)) {
                    // With the chunk's position, so that a fault names the cell as the map counts
                    // it.
                    CheckGids(chunk.cells, chunk.width, chunk.x, chunk.y);
                    layer.chunks.push_back(std::move(chunk));
                }
            }
            // After the loop, when the chunks that were kept are known; this replaces the width
            // and height read above.
            FitToChunks(layer);
        } else if (!record.Find("data")) {
            reader.Fault("expected data, or chunks in an infinite map");
        } else if (sized && ReadCells(record, encoding, compression, layer.width, layer.height,
                                      layer.cells)) {
            CheckGids(layer.cells, layer.width, 0, 0);
        }
    }

    // Files disagree on an infinite layer's size (TMX has held the map's), so take the chunks'.
    static void FitToChunks(Layer& layer) {
        // Chunks of 16 x 16 at (-16, 0) and (0, 16) reach from -16 to 16 across and from 0 to 32
        // down, so the layer starts at (-16, 0) and is 32 x 32. Without chunks it is empty.
        layer.startX = layer.startY = layer.width = layer.height = 0;
        if (layer.chunks.empty()) return;
        int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
        for (const Chunk& chunk : layer.chunks) {
            left = std::min<int64_t>(left, chunk.x);
            top = std::min<int64_t>(top, chunk.y);
            right = std::max<int64_t>(right, int64_t(chunk.x) + chunk.width);
            bottom = std::max<int64_t>(bottom, int64_t(chunk.y) + chunk.height);
        }
        layer.startX = int(left);
        layer.startY = int(top);
        // Chunks far enough apart span more than an int can hold, so the size is capped there.
        layer.width = int(std::min<int64_t>(right - left, INT_MAX));
        layer.height = int(std::min<int64_t>(bottom - top, INT_MAX));
    }

    // The cells of `data` in a layer or chunk record; false after a fault.
    bool ReadCells(const Value& record, const std::string& encoding, const std::string& compression,
                   int width, int height, std::vector<Cell>& cells) {
        // Turns the data, in whichever form it is saved, into exactly width x height cells, or
        // reports why not.
        int64_t expected = int64_t(width) * height;
        std::string size = std::to_string(width) + " x " + std::to_string(height) + " = " +
                           std::to_string(expected);
        // The total runs over all layers and chunks of the map, and is tested before decoding, so
        // a short file cannot claim a huge amount of memory through its stated sizes.
        if (mapCells + expected > kMaxMapCells) {
            reader.Fault("the map would hold more than " + std::to_string(kMaxMapCells) +
                         " cells with this one's " + size);
            return false;
        }
        mapCells += expected;
        Field field = reader.Entry(record, "data");
        if (!field) {
            reader.Fault("expected data");
            return false;
        }
        const Value* data = field.JsonValue();
        // XML holds the cells as the element's text, and JSON as a string when they are encoded.
        // The element is tested first: `data` is looked into just when there is none.
        if (field.Element() || data->GetKind() == Value::Kind::String) {
            std::string error;
            if (!DecodeTileText(field.Element() ? ElementText(field.Element()) : data->AsString(),
                                encoding.empty() ? "csv" : encoding, compression, size_t(expected),
                                cells, error)) {
                reader.Fault(error);
                return false;
            }
        } else if (data->GetKind() == Value::Kind::List) {
            // A JSON list holds plain gids, so it goes with no compression and with no encoding
            // other than csv.
            if (!compression.empty() || (!encoding.empty() && encoding != "csv")) {
                reader.Fault("data: " + encoding + " data must be a string, got " +
                             data->Describe());
                return false;
            }
            const Value::List& list = data->AsList();
            // One cell more than expected is enough to show that there are too many, without
            // reading a long list to its end; the message below then says "more than".
            size_t count = std::min(list.size(), size_t(expected) + 1);
            cells.resize(count);
            for (size_t i = 0; i < count; ++i) {
                int64_t raw = 0;
                // Ends at the first bad number, so a broken list gives one fault and not
                // thousands. The full 32 bits are allowed because the top ones hold Tiled's flip
                // flags.
                if (!reader.AsInteger(list[i], "data " + std::to_string(i + 1), raw, 0,
                                      0xFFFFFFFFu))
                    return false;
                // Splits the flags from the gid.
                cells[i] = Cell::Decode(uint32_t(raw));
            }
        } else {
            reader.Fault("data: expected a list of gids or encoded text, got " + data->Describe());
            return false;
        }
        // Later code indexes the cells by width and height, so a count that differs is a fault and
        // the cells are dropped, not padded or cut.
        if (int64_t(cells.size()) != expected) {
            reader.Fault("the data has " +
                         (int64_t(cells.size()) > expected ? "more than " + std::to_string(expected)
                                                           : std::to_string(cells.size())) +
                         " cells, expected width x height = " + size);
            cells.clear();
            return false;
        }
        return true;
    }

    std::string TilesetRanges() const {
        // Lists the ranges for a fault message, as "1-100, 101-164", so that the reader sees where
        // a gid falls outside.
        std::string ranges;
        for (const Tileset& tileset : map->tilesets)
            ranges += (ranges.empty() ? "" : ", ") + std::to_string(tileset.firstGid) + "-" +
                      std::to_string(int64_t(tileset.firstGid) + tileset.GidSpan() - 1);
        return ranges.empty() ? "the map has no tilesets" : "the tilesets hold gids " + ranges;
    }

    // True when every gid of the cells is in the first tileset, as in most layers: when it is
    // a grid from gid 1, gids whose bits together stay within its span all are. Cheap enough
    // to try before the search that names the faulty cell.
    bool InFirstTileset(const std::vector<Cell>& cells) const {
        if (map->tilesets.empty()) return false;
        const Tileset& first = map->tilesets.front();
        // A collection is out because its gids can have gaps, which a test against the span would
        // miss. Starting at gid 1 means that the span is also the highest gid.
        if (first.firstGid != 1 || first.IsCollection()) return false;
        // Four cells a step, two to a word.
        static_assert(sizeof(Cell) == 4);
        const char* bytes = reinterpret_cast<const char*>(cells.data());
        size_t size = cells.size() * sizeof(Cell), at = 0;
        uint64_t bits = 0, more = 0;
        for (; at + 16 <= size; at += 16) {
            // Copied with memcpy, as reading cells through a pointer to a wider type would break
            // the aliasing rules. Two separate sums let the processor work on both words at once.
            uint64_t words[2];
            std::memcpy(words, bytes + at, sizeof words);
            bits |= words[0];
            more |= words[1];
        }
        // The cells left over, three at most.
        for (; at < size; at += sizeof(Cell)) {
            uint32_t cell = 0;
            std::memcpy(&cell, bytes + at, sizeof cell);
            bits |= cell;
        }
        bits |= more;
        // Each half of the word is one cell, so the halves are joined and the flag bits masked
        // off. This relies on a cell keeping its gid in the bits of kGidMask, so a new layout for
        // Cell would need a change here.
        uint32_t gids = (uint32_t(bits) | uint32_t(bits >> 32)) & kGidMask;
        // Joined bits are never less than any gid among them. With a span of 100, gids 5 and 9
        // join to 13 and pass; 64 and 37 join to 101 and fail, though both are inside. So false
        // means only that CheckGids must search.
        return int64_t(gids) <= first.GidSpan();
    }

    void CheckGids(const std::vector<Cell>& cells, int width, int originX, int originY) {
        // Checks the cells of one layer or chunk and reports the first that is in no tileset, with
        // a count of the others, so that a missing tileset does not give a fault for every cell.
        if (InFirstTileset(cells)) return;
        size_t bad = 0, first = 0;
        // Begins as an empty range, so the first cell that is not empty is looked up.
        uint32_t low = 1, high = 0;  // the last grid tileset's gids, which need no search
        for (size_t i = 0; i < cells.size(); ++i) {
            uint32_t gid = cells[i].gid;
            if (cells[i].Empty() || (gid >= low && gid <= high)) continue;
            if (const Tileset* tileset = map->TilesetFor(gid)) {
                // A collection's range is not remembered, since a gid within it may still belong
                // to no tile.
                if (!tileset->IsCollection()) {
                    low = uint32_t(tileset->firstGid);
                    high = uint32_t(tileset->firstGid + tileset->GidSpan() - 1);
                }
                continue;
            }
            if (bad++ == 0) first = i;
        }
        if (bad == 0) return;
        // The index becomes column and row: in a chunk 10 wide at (-16, 0), index 23 is column 3
        // of row 2, so the fault names cell -13, 2.
        reader.Fault("cell " + std::to_string(originX + int(first % size_t(width))) + ", " +
                     std::to_string(originY + int(first / size_t(width))) + " has gid " +
                     std::to_string(cells[first].gid) + ", which is in no tileset (" +
                     TilesetRanges() + ")" +
                     (bad > 1 ? "; " + std::to_string(bad - 1) + " more cells like it" : ""));
    }

    // ---- Objects -------------------------------------------------------------------------

    // Map objects' gids count in the map's tilesets; a tile's collision shapes have none.
    void ReadObjects(const Field& list, std::vector<MapObject>& out, bool inMap) {
        // Shared by both file forms, which differ just in how the entries of an object are
        // gathered.
        auto one = [&](const ObjectEntries& entries, size_t index) {
            int64_t id = 0;
            bool hasId = reader.AsInteger(entries.id, "id", id, 0, kMaxId);
            FieldReader::Place place(reader, hasId ? "object" : "object at index",
                                     hasId ? id : int64_t(index));
            MapObject& object = out.emplace_back();
            // The id is stored after the read, since a template's object may have been copied over
            // the whole entry. An object with faults is taken out again.
            if (ReadObject(entries, object, inMap))
                object.id = int(id);
            else
                out.pop_back();
        };
        // An XML list is walked straight from its elements, without a tree of records in between.
        if (list.Element()) {
            out.reserve(CountObjects(list.Element()));
            ForEachObject(list.Element(), one);
            return;
        }
        // No list means no objects, which is not a fault.
        if (!list) return;
        if (!list.JsonValue() || list.JsonValue()->GetKind() != Value::Kind::List) {
            reader.Fault("objects: expected a list, got " + reader.Describe(list));
            return;
        }
        const Value::List& items = list.JsonValue()->AsList();
        out.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].GetKind() != Value::Kind::Record) {
                reader.Fault("objects: expected an object record, got " + items[i].Describe());
                continue;
            }
            ObjectEntries entries;
            entries.Gather(items[i]);
            one(entries, i);
        }
    }

    bool ReadObject(const ObjectEntries& entries, MapObject& object, bool inMap) {
        // Builds the object in layers: first the template's, if it names one, then its own fields
        // over it. Fields that are absent leave what the template gave, so these reads must follow
        // the copy.
        size_t before = reader.FaultCount();
        std::string templateName;
        if (reader.AsText(entries.templateName, "template", templateName)) {
            if (!inMap) {
                reader.Fault("template: only objects of object layers can come from a template");
            } else if (const Template* base = LoadTemplate(Resolve(reader.File(), templateName))) {
                // A copy, as other objects may use the same template.
                object = base->object;
                // The template's gid counts in its own tileset and means another tile in the map
                // until it is renumbered.
                if (object.shape == Shape::Tile) RemapTemplateGid(*base, object);
            }
        }
        reader.AsText(entries.name, "name", object.name);
        reader.AsText(entries.type, "type", object.className);
        // Tiled has used both keys for the class; this one wins where both are given.
        reader.AsText(entries.className, "class", object.className);
        reader.AsNumber(entries.x, "x", object.x);
        reader.AsNumber(entries.y, "y", object.y);
        reader.AsNumber(entries.width, "width", object.width);
        reader.AsNumber(entries.height, "height", object.height);
        reader.AsNumber(entries.rotation, "rotation", object.rotation);
        reader.AsBoolean(entries.visible, "visible", object.visible);
        int64_t gid = 0;
        if (reader.AsInteger(entries.gid, "gid", gid, 0, 0xFFFFFFFFu)) {
            object.tile = Cell::Decode(uint32_t(gid));
            // Gid 0 is no tile, so the object is then an ordinary rectangle.
            object.shape = object.tile.Empty() ? Shape::Rectangle : Shape::Tile;
            // Left out for templates and collision shapes, whose gids do not count in the map's
            // tilesets.
            if (inMap && !object.tile.Empty() && !map->TilesetFor(object.tile.gid))
                reader.Fault("gid " + std::to_string(object.tile.gid) + " is in no tileset (" +
                             TilesetRanges() + ")");
        }
        bool flag = false;
        // An object is a rectangle unless something marks it otherwise. The marks are read after
        // the gid, so where several are given the last one read decides the shape.
        if (reader.AsBoolean(entries.ellipse, "ellipse", flag) && flag)
            object.shape = Shape::Ellipse;
        if (reader.AsBoolean(entries.point, "point", flag) && flag) object.shape = Shape::Point;
        if (ReadPoints(entries.polygon, "polygon", object.points)) object.shape = Shape::Polygon;
        if (ReadPoints(entries.polyline, "polyline", object.points)) object.shape = Shape::Polyline;
        // XML gives the words themselves; JSON gives a record with the words under "text".
        if (entries.text.IsText()) {
            object.shape = Shape::Text;
            object.text = entries.text.Text();
        } else if (const Value* text = AsRecord(entries.text, "text")) {
            object.shape = Shape::Text;
            reader.Text(*text, "text", object.text);
        }
        if (object.properties.empty()) {  // nothing from a template to override
            ReadPropertyList(entries.properties, object.properties, 0);
            return reader.FaultCount() == before;
        }
        // Read into a list of its own, because ReadPropertyList would take a name that the
        // template already has for one given twice.
        Properties own;
        ReadPropertyList(entries.properties, own, 0);
        for (Property& property : own) {
            // A property of the same name is replaced where it stands, and a new one is added at
            // the end: a template with speed 2 and an object with speed 5 give one speed, 5.
            auto same = std::find_if(object.properties.begin(), object.properties.end(),
                                     [&](const Property& p) { return p.name == property.name; });
            if (same != object.properties.end())
                *same = std::move(property);
            else
                object.properties.push_back(std::move(property));
        }
        return reader.FaultCount() == before;
    }

    // The record a field holds, or nullptr (a fault when it holds something else).
    const Value* AsRecord(const Field& field, const char* key) {
        // Absent is no fault here; LoadTemplate, which needs its record, reports that itself.
        if (!field) return nullptr;
        if (field.JsonValue() && field.JsonValue()->GetKind() == Value::Kind::Record)
            return field.JsonValue();
        reader.Fault(std::string(key) + ": expected a record, got " + reader.Describe(field));
        return nullptr;
    }

    // A polygon's or polyline's points: a JSON list of {x, y}, or XML's "x,y x,y ..." text.
    // False when the field is absent or no list of points.
    bool ReadPoints(const Field& field, const char* key, std::vector<Point>& out) {
        // Returns before the points are cleared, so an object that gives none keeps those of its
        // template.
        if (!field) return false;
        out.clear();
        if (field.IsText()) {
            ReadPointText(field.Text(), key, out);
            return true;
        }
        if (!field.JsonValue() || field.JsonValue()->GetKind() != Value::Kind::List) {
            reader.Fault(std::string(key) + ": expected a list, got " + reader.Describe(field));
            return false;
        }
        const Value::List& list = field.JsonValue()->AsList();
        out.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            Point point;
            FieldReader::Place place(reader, std::string(key) + " point " + std::to_string(i + 1));
            if (list[i].GetKind() != Value::Kind::Record) {
                reader.Fault("expected x and y, got " + list[i].Describe());
                // True even after a fault: the field does say what shape this is. The fault is
                // counted, and ReadObject fails because of it.
                return true;
            }
            // A single &, so that a point lacking both numbers reports both.
            if (!(reader.Number(list[i], "x", point.x, true) &
                  reader.Number(list[i], "y", point.y, true)))
                return true;
            out.push_back(point);
        }
        return true;
    }

    void ReadPointText(std::string_view text, const char* key, std::vector<Point>& out) {
        // Splits at white space, then each piece at its comma: "0,0 16,0 16,-8" gives three
        // points. The pieces are views into the text, so nothing is copied.
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        size_t at = 0;
        // Counts from 1, as the number is shown in faults.
        for (int number = 1;; ++number) {
            while (at < text.size() && space(text[at]))
                ++at;
            size_t end = at;
            while (end < text.size() && !space(text[end]))
                ++end;
            // Nothing but white space was left, so the list is finished.
            if (end == at) return;
            std::string_view pair = text.substr(at, end - at);
            at = end;
            FieldReader::Place place(reader, std::string(key) + " point " + std::to_string(number));
            size_t comma = pair.find(',');
            Point point;
            // Without a comma the whole piece is taken for x, and y is reported as missing.
            if (!(reader.AsNumber(Field::FromText(pair.substr(0, comma)), "x", point.x) &
                  (comma != std::string_view::npos
                       ? reader.AsNumber(Field::FromText(pair.substr(comma + 1)), "y", point.y)
                       : reader.Present(Field(), "y", "a number"))))
                return;
            out.push_back(point);
        }
    }

    const Template* LoadTemplate(const std::string& path) {
        // Reads a template once for each path. The second and later objects that use a failed one
        // get nullptr without another report.
        auto it = templates.find(path);
        if (it != templates.end()) return it->second.ok ? &it->second : nullptr;
        // Entered before the file is read, with `ok` false, so that each early return below leaves
        // a remembered failure. The reference stays valid while the map grows.
        Template& entry = templates[path];
        Parsed parsed = ReadDocument(path, "template");
        const Value& root = parsed.Root();
        if (root.IsNull()) return nullptr;
        FieldReader::Document document(reader, path, parsed.xml.get());
        size_t before = reader.FaultCount();
        if (!ExpectType(root, "template")) return nullptr;
        Field object = reader.Entry(root, "object");
        ObjectEntries entries;
        if (object.Element()) {
            entries = ObjectOf(object.Element());
        } else if (const Value* record = AsRecord(object, "object")) {
            entries.Gather(*record);
        } else {
            // Reports an absent object; one of the wrong kind was reported by AsRecord.
            if (!object) reader.Fault("expected object, the object the template makes");
            return nullptr;
        }
        if (const Value* tileset = Record(root, "tileset")) {
            std::string source;
            // Relative to the template's file, not the map's, and in the same normal form as
            // Tileset::source, so that the two can be compared.
            if (reader.Text(*tileset, "source", source, true))
                entry.tilesetSource = Resolve(path, source);
            reader.Integer(*tileset, "firstgid", entry.firstGid, 1, int(kGidMask), true);
        }
        // Refusing this also rules out templates that lead back to themselves.
        if (entries.templateName)
            reader.Fault("template: a template cannot use another");
        else
            ReadObject(entries, entry.object, false);
        // Kept in each copy, so that an object can tell which template it came from.
        entry.object.templateFile = path;
        entry.ok = reader.FaultCount() == before;
        return entry.ok ? &entry : nullptr;
    }

    // A template's tile object names its tile in the template's own tileset.
    void RemapTemplateGid(const Template& base, MapObject& object) {
        // Finds the tileset by its file, then moves the gid from the template's counting to the
        // map's. If the template counts from 1 and the map from 101, gid 5 becomes 5 - 1 + 101 =
        // 105.
        for (const Tileset& tileset : map->tilesets) {
            if (tileset.source != base.tilesetSource) continue;
            int64_t gid = int64_t(object.tile.gid) - base.firstGid + tileset.firstGid;
            // A gid past the end of the tileset could land in the next one, so the map's own
            // search must lead back to this tileset.
            if (gid >= 1 && gid <= int64_t(kGidMask) &&
                map->TilesetFor(uint32_t(gid)) == &tileset) {
                // Sets just the gid, so the tile keeps its flips.
                object.tile.gid = uint32_t(gid) & kGidMask;
                return;
            }
            break;
        }
        reader.Fault("template " + Quote(base.object.templateFile) + ": its tile (gid " +
                     std::to_string(object.tile.gid) + " of " + Quote(base.tilesetSource) +
                     ") is in no tileset of the map");
        // Emptied, as the old number would name some other tile of the map.
        object.tile = Cell{};
    }

    // ---- Properties ----------------------------------------------------------------------

    void ReadProperties(const Value& record, Properties& out) {
        // A list on a map, tileset, tile or layer starts outside any class value, at depth 0.
        ReadPropertyList(reader.Entry(record, "properties"), out, 0);
    }

    // `depth` counts the class values the list is in.
    void ReadPropertyList(const Field& list, Properties& out, int depth) {
        if (!list) return;
        // Each class value calls this again for its members; the limit keeps a file with endless
        // nesting from using up the stack.
        if (depth >= kMaxDepth) {
            reader.Fault("class properties nested deeper than " + std::to_string(kMaxDepth) +
                         " levels");
            return;
        }
        auto one = [&](const PropertyEntries& entries) {
            std::string_view name;
            // Without a name there is nothing to file the property under, so its other entries are
            // not read.
            if (!reader.Present(entries.name, "name", "a string") ||
                !reader.AsView(entries.name, "name", name))
                return;
            // Looks among the properties read so far, so the first of two stays and the second is
            // the fault.
            if (FindProperty(out, name)) {
                const std::string given(name);
                FieldReader::Place place(reader, "property", given);
                reader.Fault("the property is given twice");
                return;
            }
            Property& property = out.emplace_back();
            property.name = name;
            // The place below lives in a block of its own so that it ends before pop_back destroys
            // the name it was given.
            bool read = false;
            {
                FieldReader::Place place(reader, "property", property.name);
                read = ReadProperty(entries, property, depth);
            }
            if (!read) out.pop_back();
        };
        // An XML list is read from its elements; a JSON one has to be a list of records, and an
        // entry of another kind is skipped with a fault.
        if (list.Element()) {
            ForEachProperty(list.Element(), one);
            return;
        }
        if (!list.JsonValue() || list.JsonValue()->GetKind() != Value::Kind::List) {
            reader.Fault(
                "properties: expected a list of {name, type, value} (the form of "
                "Tiled 1.2 and later), got " +
                reader.Describe(list));
            return;
        }
        for (const Value& entry : list.JsonValue()->AsList()) {
            if (entry.GetKind() != Value::Kind::Record) {
                reader.Fault("properties: expected a property record, got " + entry.Describe());
                continue;
            }
            PropertyEntries entries;
            entries.Gather(entry);
            one(entries);
        }
    }

    bool ReadProperty(const PropertyEntries& entries, Property& property, int depth) {
        // Tiled leaves the type out for strings, so that is what a missing one means.
        std::string_view type = "string";
        reader.AsView(entries.type, "type", type);
        auto known = std::find(std::begin(kPropertyTypes), std::end(kPropertyTypes), type);
        if (known == std::end(kPropertyTypes)) {
            reader.Fault("type: unknown property type " + Quote(std::string(type)) +
                         " (expected one of " + Listed(kPropertyTypes) + ")");
            return false;
        }
        // The position in the table is the enum's value.
        property.type = PropertyType(known - std::begin(kPropertyTypes));
        reader.AsText(entries.propertyType, "propertytype", property.propertyType);
        if (property.type == PropertyType::Class) {
            // Members come in two forms: as a list of properties with their types, or, in JSON, as
            // a plain record, which ReadMembers takes. A class value with neither is valid and has
            // no members.
            if (entries.members) {
                ReadPropertyList(entries.members, property.members, depth + 1);
                return true;
            }
            if (!entries.value) return true;
            if (entries.value.JsonValue())
                return ReadMembers(*entries.value.JsonValue(), property.members);
            reader.Fault("value: expected a record of members, got " +
                         reader.Describe(entries.value));
            return false;
        }
        const Field& value = entries.value;
        // Other types have no such default, so a missing value is a fault.
        if (!value) {
            reader.Fault("expected value, a " + std::string(type));
            return false;
        }
        switch (property.type) {
            case PropertyType::String:
            case PropertyType::File:
                return reader.AsText(value, "value", property.text);
            case PropertyType::Int:
                // The whole 64-bit range is kept; whoever needs a smaller one tests it, as
                // AddTiles does for "orderInLayer".
                return reader.AsInteger(value, "value", property.integer, INT64_MIN, INT64_MAX);
            case PropertyType::Float:
                return reader.AsNumber(value, "value", property.number);
            case PropertyType::Bool:
                return reader.AsBoolean(value, "value", property.boolean);
            case PropertyType::Color:
                return reader.AsColour(value, "value", property.color);
            case PropertyType::Object:
                // Object ids fit an int, with 0 for no object; MapInstancer's cast relies on this.
                return reader.AsInteger(value, "value", property.integer, 0, kMaxId);
            case PropertyType::Class:
                break;
        }
        // Class values have returned above, so their case exists to complete the switch.
        return false;
    }

    // A class value saved as JSON names its members without their types: take them from
    // the values.
    bool ReadMembers(const Value& value, Properties& out) {
        // Since the types are lost, a colour comes in as a string and an object reference as a
        // plain int.
        if (value.GetKind() != Value::Kind::Record) {
            reader.Fault("value: expected a record of members, got " + value.Describe());
            return false;
        }
        bool ok = true;
        for (const auto& [name, member] : value.AsRecord()) {
            Property property;
            property.name = name;
            switch (member.GetKind()) {
                case Value::Kind::Bool:
                    property.type = PropertyType::Bool;
                    property.boolean = member.AsBool();
                    break;
                case Value::Kind::Int:
                    property.type = PropertyType::Int;
                    property.integer = member.AsInt();
                    break;
                case Value::Kind::Float:
                    property.type = PropertyType::Float;
                    // The read stands before `&& ok`, so an earlier fault does not stop it.
                    ok = reader.AsNumber(member, "member " + Quote(name), property.number) && ok;
                    break;
                case Value::Kind::String:
                    property.text = member.AsString();
                    break;
                case Value::Kind::Record:
                    property.type = PropertyType::Class;
                    ok = ReadMembers(member, property.members) && ok;
                    break;
                default:
                    reader.Fault("member " + Quote(name) +
                                 ": expected a bool, number, string or record, got " +
                                 member.Describe());
                    ok = false;
                    // Skips the push below, so the faulty member is left out while the rest are
                    // still read.
                    continue;
            }
            out.push_back(std::move(property));
        }
        return ok;
    }

    std::vector<std::string>& faults;
    // Knows the current file and place, which the Document and Place objects on the stack set.
    FieldReader reader;
    const FileReader& read;
    // The map being filled, for looking up its tilesets.
    const TiledMap* map = nullptr;
    // Cells claimed so far by all layers and chunks, held against kMaxMapCells.
    int64_t mapCells = 0;
    // By resolved path; an empty entry is a file that failed.
    std::map<std::string, std::optional<Tileset>> externalTilesets;
    std::map<std::string, Template> templates;
};

}  // namespace

bool ReadFromDisk(const std::string& path, std::string& text) {
    // A file read in part counts as a failure, so no cut-off text is parsed.
    return ReadRegularFile(path, kMaxFileBytes, text).complete;
}

FileReader ReadFromFolders(std::string contentDir, std::vector<std::string> assetDirs) {
    // Owns copies of the folders, so the reader can outlive the arguments it was made from.
    return [contentDir = std::move(contentDir), assetDirs = std::move(assetDirs)](
               const std::string& path, std::string& text) {
        if (ReadFromDisk(path, text)) return true;
        std::error_code error;
        // The path seen from the content folder: with "content" as that folder,
        // "content/maps/a.png" becomes "maps/a.png" and is then sought under each asset folder in
        // turn. The first that can be read wins.
        fs::path relative =
            fs::absolute(path, error)
                .lexically_normal()
                .lexically_relative(fs::absolute(contentDir, error).lexically_normal());
        // A path that leaves the content folder has no counterpart in the asset folders, so it is
        // not sought there.
        if (error || relative.empty() || *relative.begin() == "..") return false;
        for (const std::string& dir : assetDirs)
            if (ReadFromDisk((fs::path(dir) / relative).string(), text)) return true;
        return false;
    };
}

bool LoadMap(const std::string& path, TiledMap& map, std::vector<std::string>& faults,
             const FileReader& read) {
    // A new Loader for each map, so caches and the cell count start empty.
    return Loader(faults, read).LoadFile(path, map);
}

bool LoadMapText(const std::string& text, const std::string& file, TiledMap& map,
                 std::vector<std::string>& faults, const FileReader& read) {
    // The Loader parses a copy, so the caller's text is still whole when a fault needs the
    // original.
    return Loader(faults, read).LoadText(text, file, map, [&text] { return text; });
}

}  // namespace rpg::tiled
