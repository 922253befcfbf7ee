// The example maps of Debian's tiled package, as shipped and as the tiled program exports them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/tiled/MapLoader.h"
#include "engine/tiled/MapSummary.h"

namespace rpg::tiled {

namespace {

namespace fs = std::filesystem;

// If the island map isn't found under this directory, every test of the suite is skipped.
const fs::path kExamples = "/usr/share/doc/tiled/examples";

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string and
// no error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // next call reads it. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` isn't
    // replaced again. `from` must not be empty, or the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Unpacks the whole file into memory and then writes it out. The result is false if the source
// can't be opened or a read fails.
bool Gunzip(const fs::path& from, const fs::path& to) {
    gzFile in = gzopen(from.c_str(), "rb");
    if (!in) return false;
    std::string text;
    char buffer[1 << 14];
    int got = 0;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(got));
    // gzread gives 0 at the end of the data and a negative number on an error, so the last value
    // tells the two apart. Whatever was read before an error is still written.
    bool ok = got == 0;
    gzclose(in);
    WriteText(to, text);
    return ok;
}

nlohmann::json SummaryWithoutFile(const TiledMap& map) {
    nlohmann::json summary = nlohmann::json::parse(SummarizeMap(map));
    // The maps compared come from different files, so this entry would differ even when all else
    // is equal.
    summary.erase("file");
    return summary;
}

// Compares by position, so the order of objects and properties matters as well.
void ExpectSameObjects(const std::vector<MapObject>& a, const std::vector<MapObject>& b,
                       const std::string& where) {
    // Guards the indexing below. A failed ASSERT leaves only this function, and the caller carries
    // on with its next check; it also requires the function to return void.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i) {
        std::string at = where + ", object " + std::to_string(a[i].id);
        EXPECT_EQ(a[i].id, b[i].id) << at;
        EXPECT_EQ(a[i].name, b[i].name) << at;
        EXPECT_EQ(a[i].className, b[i].className) << at;
        EXPECT_EQ(a[i].shape, b[i].shape) << at;
        EXPECT_EQ(a[i].tile, b[i].tile) << at;
        EXPECT_DOUBLE_EQ(a[i].x, b[i].x) << at;
        EXPECT_DOUBLE_EQ(a[i].y, b[i].y) << at;
        EXPECT_DOUBLE_EQ(a[i].width, b[i].width) << at;
        EXPECT_DOUBLE_EQ(a[i].height, b[i].height) << at;
        EXPECT_EQ(a[i].points, b[i].points) << at;
        ASSERT_EQ(a[i].properties.size(), b[i].properties.size()) << at;
        for (size_t p = 0; p < a[i].properties.size(); ++p) {
            EXPECT_EQ(a[i].properties[p].name, b[i].properties[p].name) << at;
            EXPECT_EQ(a[i].properties[p].type, b[i].properties[p].type) << at;
        }
    }
}

// Walks both layer trees in step and calls itself for the layers inside a layer, down to those
// with none.
void ExpectSameLayers(const std::vector<Layer>& a, const std::vector<Layer>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        std::string at = "layer " + a[i].name;
        EXPECT_EQ(a[i].kind, b[i].kind) << at;
        EXPECT_DOUBLE_EQ(a[i].opacity, b[i].opacity) << at;
        // Compared as one truth value, so a failure names the layer instead of printing thousands
        // of cells.
        EXPECT_TRUE(a[i].cells == b[i].cells) << at;
        ExpectSameObjects(a[i].objects, b[i].objects, at);
        ExpectSameLayers(a[i].layers, b[i].layers);
    }
}

// Beyond the summary: every cell, object and tile.
void ExpectSameMap(const TiledMap& a, const TiledMap& b) {
    // The summary finds coarse differences first; the checks below it go into the details it
    // leaves out.
    EXPECT_EQ(SummaryWithoutFile(a), SummaryWithoutFile(b)) << a.file << " and " << b.file;
    ASSERT_EQ(a.tilesets.size(), b.tilesets.size());
    for (size_t i = 0; i < a.tilesets.size(); ++i) {
        const Tileset& x = a.tilesets[i];
        const Tileset& y = b.tilesets[i];
        EXPECT_EQ(x.columns, y.columns) << x.name;
        EXPECT_EQ(x.margin, y.margin) << x.name;
        EXPECT_EQ(x.spacing, y.spacing) << x.name;
        // The two maps may reach the tileset through different files, but both must resolve to the
        // same image path.
        EXPECT_EQ(x.imagePath, y.imagePath) << x.name;
        // The tiles are matched by position, so the lists have to be equally long before they are
        // indexed.
        ASSERT_EQ(x.tiles.size(), y.tiles.size()) << x.name;
        for (size_t t = 0; t < x.tiles.size(); ++t) {
            EXPECT_EQ(x.tiles[t].id, y.tiles[t].id) << x.name;
            EXPECT_EQ(x.tiles[t].animation, y.tiles[t].animation) << x.name;
        }
    }
    ExpectSameLayers(a.layers, b.layers);
}

// The flags are joined with ||, so a cell flipped in two ways still adds only 1.
size_t FlippedCells(const Layer& layer) {
    size_t count = 0;
    for (const Cell& cell : layer.cells)
        count += cell.flipHorizontal || cell.flipVertical || cell.flipDiagonal;
    return count;
}

}  // namespace

// Copies the example files once into a temporary directory that all tests of the suite share, and
// removes it at the end. An empty `work` means the examples are missing: nothing is copied,
// SetUp() skips each test and there is nothing to remove.
class TiledExamplesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!fs::exists(kExamples / "rpg/island.tmx")) return;
        std::random_device random;
        // The random suffix keeps runs at the same time out of each other's directory.
        work = fs::temp_directory_path() / ("rpg-tiled-" + std::to_string(random()));
        // Makes the working directory and its "rpg" folder in one call; both must exist before the
        // copies below.
        fs::create_directories(work / "rpg");
        // The images too: without them the tiled program exports tilesets without tiles.
        for (const char* file : {"rpg/island.tmx", "rpg/beach_tileset.tsx", "rpg/beach_tileset.png",
                                 "desert.tmx", "desert.tsx", "tmw_desert_spacing.png", "sewers.tmx",
                                 "sewer_tileset.png", "buch-outdoor.png"})
            fs::copy_file(kExamples / file, work / file);
        // The result is only stored here; the tests that load this map assert it first.
        gunzipped =
            Gunzip(kExamples / "orthogonal-outside.tmx.gz", work / "orthogonal-outside.tmx");
        // The tileset this copy names, beach_tileset.tsj, is written only by the export test, so
        // the map can't be loaded before that export has run.
        WriteText(work / "rpg/island-tsj.tmx", Replaced(ReadText(work / "rpg/island.tmx"),
                                                        "beach_tileset.tsx", "beach_tileset.tsj"));
    }
    static void TearDownTestSuite() {
        std::error_code error;
        // Passing an error code keeps a failed removal from throwing, so leftovers don't fail the
        // suite.
        if (!work.empty()) fs::remove_all(work, error);
    }
    void SetUp() override {
        if (work.empty()) GTEST_SKIP() << "the examples of Debian's tiled package are missing";
    }

    // A failed load is reported together with the loader's faults, but the map is returned all the
    // same, so callers assert sizes before they index into it.
    static TiledMap Load(const std::string& file) {
        TiledMap map;
        std::vector<std::string> faults;
        EXPECT_TRUE(LoadMap((work / file).string(), map, faults))
            << file << "\n"
            << ::testing::PrintToString(faults);
        return map;
    }

    // Static, because the suite's set-up runs before any test object exists.
    static fs::path work;
    static bool gunzipped;
};

fs::path TiledExamplesTest::work;
bool TiledExamplesTest::gunzipped = false;

TEST_F(TiledExamplesTest, ExampleMapsGiveSaneSummaries) {
    ASSERT_TRUE(gunzipped);
    struct Example {
        const char* file;
        const char* summary;
    };
    // "cells" counts the filled cells: Ground of the island has all 58 x 47 = 2726, Fringe only
    // 81. Both sides are compared as parsed JSON, so spacing and the order of keys don't matter.
    const Example examples[] = {
        {"rpg/island.tmx", R"({"orientation": "orthogonal", "width": 58, "height": 47,
          "tileWidth": 16, "tileHeight": 16, "infinite": false, "layers": [
          {"name": "Ground", "kind": "tiles", "width": 58, "height": 47, "cells": 2726},
          {"name": "Fringe", "kind": "tiles", "width": 58, "height": 47, "cells": 81},
          {"name": "Over", "kind": "tiles", "width": 58, "height": 47, "cells": 69},
          {"name": "Objects", "kind": "objects", "objects": 3}],
          "tilesets": [{"name": "beach_tileset", "firstGid": 1, "tileCount": 936}],
          "objectsByClass": {"exit": 1, "rest": 1, "start": 1}})"},
        {"orthogonal-outside.tmx", R"({"orientation": "orthogonal", "width": 45, "height": 31,
          "tileWidth": 16, "tileHeight": 16, "infinite": false, "layers": [
          {"name": "Ground", "kind": "tiles", "width": 45, "height": 31, "cells": 1395},
          {"name": "Fringe", "kind": "tiles", "width": 45, "height": 31, "cells": 190},
          {"name": "Objects", "kind": "objects", "objects": 29}],
          "tilesets": [{"name": "outdoor", "firstGid": 1, "tileCount": 288}],
          "objectsByClass": {"": 22, "Fixture": 1, "Location": 1, "NPC": 2, "Sign": 1,
                             "location": 1, "trigger": 1}})"},
        {"desert.tmx", R"({"orientation": "orthogonal", "width": 40, "height": 40,
          "tileWidth": 32, "tileHeight": 32, "infinite": false, "layers": [
          {"name": "Ground", "kind": "tiles", "width": 40, "height": 40, "cells": 1600}],
          "tilesets": [{"name": "Desert", "firstGid": 1, "tileCount": 48}],
          "objectsByClass": {}})"},
        {"sewers.tmx", R"({"orientation": "orthogonal", "width": 50, "height": 50,
          "tileWidth": 24, "tileHeight": 24, "infinite": false, "layers": [
          {"name": "Bottom", "kind": "tiles", "width": 50, "height": 50, "cells": 2500},
          {"name": "Top", "kind": "tiles", "width": 50, "height": 50, "cells": 30}],
          "tilesets": [{"name": "sewer_tileset", "firstGid": 1, "tileCount": 72}],
          "objectsByClass": {}})"},
    };
    for (const Example& example : examples)
        EXPECT_EQ(SummaryWithoutFile(Load(example.file)), nlohmann::json::parse(example.summary))
            << example.file;
}

// Pins single values that the summary doesn't show: flips, an animation, and the names and shapes
// of objects.
TEST_F(TiledExamplesTest, IslandHasAnimatedTilesFlippedCellsAndTypedObjects) {
    TiledMap island = Load("rpg/island.tmx");
    ASSERT_EQ(island.layers.size(), 4u);
    EXPECT_EQ(FlippedCells(island.layers[0]), 4u);
    const Tileset& beach = island.tilesets[0];
    // The tileset lies in the same folder as its image, and the loaded path is expected in
    // normalised form.
    EXPECT_EQ(beach.imagePath, (work / "rpg/beach_tileset.png").lexically_normal().string());
    const Tile* water = beach.FindTile(37);
    ASSERT_NE(water, nullptr);
    // The animation begins with tile 37 itself and goes on in steps of 9, each frame lasting 1000
    // ms.
    EXPECT_EQ(water->animation,
              (std::vector<AnimationFrame>{{37, 1000}, {46, 1000}, {55, 1000}, {64, 1000}}));
    const std::vector<MapObject>& objects = island.layers[3].objects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].name, "Starting Point");
    EXPECT_EQ(objects[0].className, "start");
    EXPECT_EQ(objects[0].shape, Shape::Point);
    EXPECT_DOUBLE_EQ(objects[0].x, 794.667);
    EXPECT_EQ(objects[1].shape, Shape::Rectangle);
    EXPECT_EQ(objects[1].width, 48);
}

// Picks out objects by id to cover each kind of shape and several property types in one real map.
TEST_F(TiledExamplesTest, OutsideHasPropertiesOfEachTypeShapesAndFlippedTileObjects) {
    ASSERT_TRUE(gunzipped);
    TiledMap map = Load("orthogonal-outside.tmx");
    const Property* tint = FindProperty(map.properties, "enemyTint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->type, PropertyType::Color);
    // The channels are bytes scaled to the range 0 to 1: 0xa3 is 163, and 163 / 255 is about 0.64.
    // The comparison names no alpha byte but expects 1.
    EXPECT_EQ(tint->color, (Color{0xa3 / 255.0f, 0x36 / 255.0f, 0x36 / 255.0f, 1}));
    const std::vector<MapObject>& objects = map.layers[2].objects;
    // Returns a copy, so that an unknown id can record a failure and still hand back a blank
    // object.
    auto find = [&](int id) {
        for (const MapObject& object : objects)
            if (object.id == id) return object;
        ADD_FAILURE() << "no object " << id;
        return MapObject{};
    };
    MapObject maggots = find(1);
    EXPECT_EQ(FindProperty(maggots.properties, "spawncount")->integer, 5);
    EXPECT_EQ(FindProperty(maggots.properties, "spawntype")->text, "maggot");
    MapObject chest = find(2);
    EXPECT_EQ(chest.shape, Shape::Ellipse);
    EXPECT_EQ(FindProperty(chest.properties, "script")->type, PropertyType::File);
    MapObject fixture = find(3);
    EXPECT_EQ(fixture.shape, Shape::Polygon);
    EXPECT_EQ(fixture.points.size(), 16u);
    // Points are offsets from the object's own position, so they can be negative.
    EXPECT_EQ(fixture.points[1], (Point{55, -23}));
    EXPECT_TRUE(FindProperty(fixture.properties, "static")->boolean);
    EXPECT_EQ(find(5).shape, Shape::Polyline);
    MapObject flipped = find(12);
    EXPECT_EQ(flipped.shape, Shape::Tile);
    // The gid is held without its flip bits, which appear as separate flags; object 13 below is a
    // tile that isn't flipped.
    EXPECT_EQ(flipped.tile.gid, 282u);
    EXPECT_TRUE(flipped.tile.flipHorizontal);
    EXPECT_FALSE(find(13).tile.flipHorizontal);
    EXPECT_EQ(find(34).className, "Sign");
}

TEST_F(TiledExamplesTest, DesertHasMarginAndSpacingAndSewersTheOldFormat) {
    TiledMap desert = Load("desert.tmx");
    const Tileset& sand = desert.tilesets[0];
    EXPECT_EQ(sand.margin, 1);
    EXPECT_EQ(sand.spacing, 1);
    // The numbers fit together: 1 pixel of margin and 8 tiles of 32 + 1 pixels make 265, and 6
    // rows make 199, which gives the 48 tiles of the summary.
    EXPECT_EQ(sand.columns, 8);
    EXPECT_EQ(sand.imageWidth, 265);
    EXPECT_EQ(sand.imageHeight, 199);

    TiledMap sewers = Load("sewers.tmx");
    const Tileset& tiles = sewers.tilesets[0];
    // 192 / 24 gives 8 columns. 217 / 24 gives 9 whole rows with one pixel to spare, which must
    // not count as a row.
    EXPECT_EQ(tiles.columns, 8) << "worked out from the 192 px wide image";
    EXPECT_EQ(tiles.tileCount, 72) << "8 columns of 9 rows in 217 px";
    ASSERT_EQ(sewers.layers.size(), 2u);
    EXPECT_EQ(sewers.layers[0].id, 0) << "old maps have no layer ids";
    EXPECT_DOUBLE_EQ(sewers.layers[1].opacity, 0.49);
}

// Exports the maps with the tiled program and checks that each JSON form loads to the same map as
// its TMX source.
TEST_F(TiledExamplesTest, MapsExportedAsJsonLoadTheSame) {
    ASSERT_TRUE(gunzipped);
    // The shell's own lookup is used, so a missing program skips the test instead of failing it.
    if (std::system("command -v tiled >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the tiled program is not installed, so nothing can be exported";
    // One shell runs the exports side by side.
    std::string script = "cd '" + work.string() + "' && export QT_QPA_PLATFORM=offscreen && (";
    for (const char* command :
         {"--export-map json rpg/island.tmx rpg/island.tmj",
          "--export-map json --embed-tilesets rpg/island.tmx rpg/island-embedded.tmj",
          "--export-tileset json rpg/beach_tileset.tsx rpg/beach_tileset.tsj",
          "--export-map json orthogonal-outside.tmx orthogonal-outside.tmj",
          "--export-map json desert.tmx desert.tmj", "--export-map json sewers.tmx sewers.tmj"})
        script += "tiled " + std::string(command) + " >/dev/null 2>&1 & ";
    // A bare wait returns 0 once all background jobs are done, even if one of them failed. A
    // failed export therefore shows up later, when Load() can't read its file.
    script += "wait)";
    ASSERT_EQ(std::system(script.c_str()), 0) << script;
    // Has to follow the exports, since it rewrites one of their results to name the JSON tileset
    // instead of the XML one.
    WriteText(work / "rpg/island-tsj.tmj", Replaced(ReadText(work / "rpg/island.tmj"),
                                                    "beach_tileset.tsx", "beach_tileset.tsj"));
    struct Pair {
        const char* tmx;
        const char* json;
    };
    // The island appears four times to cover the ways a map can get its tileset: both map formats,
    // both external tileset formats, and embedded.
    const Pair pairs[] = {
        {"rpg/island.tmx", "rpg/island.tmj"},           // a TSX tileset from a TMJ map
        {"rpg/island.tmx", "rpg/island-embedded.tmj"},  // the tileset inside the map
        {"rpg/island.tmx", "rpg/island-tsj.tmj"},       // TSJ from TMJ
        {"rpg/island.tmx", "rpg/island-tsj.tmx"},       // TSJ from TMX
        {"orthogonal-outside.tmx", "orthogonal-outside.tmj"},
        {"desert.tmx", "desert.tmj"},
        {"sewers.tmx", "sewers.tmj"},
    };
    for (const Pair& pair : pairs) {
        // Adds the JSON file's name to every failure below, as the comparison helpers report only
        // layers, objects and tilesets.
        SCOPED_TRACE(pair.json);
        ExpectSameMap(Load(pair.tmx), Load(pair.json));
    }
}

}  // namespace rpg::tiled
