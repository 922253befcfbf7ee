/*
 * Runs the Tiled map loader on good and bad input and checks the maps, tilesets, objects and fault
 * messages it gives back. Small helpers wrap a layer's text in a 4x2 map, as XML or JSON, so that
 * a test spells out just the part it is about; two tests read fixture files from disk instead. The
 * text goes to LoadMapText with a made-up file name, or the path goes to LoadMap, and tilesets and
 * templates that a map refers to come through a reader, often one backed by an in-memory table.
 * Success is asserted before the map is indexed, because an ASSERT leaves the test at once while
 * an EXPECT carries on. Failing loads are judged by text found in the fault list.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/tiled/MapLoader.h"
#include "engine/tiled/MapSummary.h"
#include "tests/support/TestContent.h"
#include "tests/support/BuildPaths.h"

namespace rpg::tiled {

namespace {

// Ends in a slash so that tests can append a bare file name such as "flips.tmx".
const std::string kFixtures = test::SourceDir() + "/tests/data/tiled/";

// Files served from memory, by the paths the loader joins.
struct Files {
    // A key has to equal the path the loader asks for, after joining and tidying. The source
    // "tiles/walls.tsx" in "maps/town.tmj" is looked up as "maps/tiles/walls.tsx", and an image or
    // template path is likewise taken from the folder of the file that names it.
    std::map<std::string, std::string> texts;
    // The returned function holds a pointer to this object, so the Files must outlive it. Nothing
    // is copied when it is made, so texts added later are found too.
    FileReader Reader() const {
        return [this](const std::string& path, std::string& text) {
            auto it = texts.find(path);
            // False means the file does not exist, which the loader turns into a "not found"
            // fault. `text` is left as it was.
            if (it == texts.end()) return false;
            text = it->second;
            return true;
        };
    }
};

// Four 16-pixel tiles across a 64-pixel image, starting at gid 1, so the valid gids are 1 to 4.
// Tests and expected messages lean on that range: gid 99 or gid 7 is a fault, and a second tileset
// starting at gid 3 overlaps.
const char* const kTileset =
    R"(<tileset firstgid="1" name="four" tilewidth="16" tileheight="16" tilecount="4"
       columns="4"><image source="four.png" width="64" height="16"/></tileset>)";

// A 4x2 orthogonal map with the tileset above; `body` holds its layers.
std::string Tmx(const std::string& body, const std::string& mapAttributes = "") {
    // `mapAttributes` lands inside the opening map tag, before its closing bracket, which is how a
    // test adds infinite="1". `body` comes after the tileset and so can hold layers or a further
    // tileset.
    return R"(<?xml version="1.0"?><map version="1.10" orientation="orthogonal" width="4"
        height="2" tilewidth="16" tileheight="16" )" +
           mapAttributes + ">" + kTileset + body + "</map>";
}

// With empty `dataAttributes` the data element names no encoding, and `content` is then a run of
// tile elements. The layer is 4x2, so the content must give 8 cells to load. The name and id show
// up in faults as: layer "Ground" (id 1).
std::string TileLayer(const std::string& dataAttributes, const std::string& content) {
    return R"(<layer id="1" name="Ground" width="4" height="2"><data )" + dataAttributes + ">" +
           content + "</data></layer>";
}

// The JSON twin of Tmx, with the same size and the same four-tile tileset, so that one set of
// expectations can serve both formats. `layers` is pasted between the brackets of the list, so
// several layers need commas between them.
std::string Tmj(const std::string& layers) {
    return R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 2,
        "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "name": "four",
        "tilewidth": 16, "tileheight": 16, "tilecount": 4, "columns": 4,
        "image": "four.png", "imagewidth": 64, "imageheight": 16}], "layers": [)" +
           layers + "]}";
}

// Leaves the flip flags out, so two cells with the same tile but different flips compare equal
// here. Tests that care about flips must check them separately.
std::vector<uint32_t> Gids(const std::vector<Cell>& cells) {
    std::vector<uint32_t> gids;
    for (const Cell& cell : cells)
        gids.push_back(cell.gid);
    return gids;
}

}  // namespace

// Flags sit in the top four bits of a stored gid and must be taken off before the gid is used. The
// fixture's eight cells cover each flag alone, the three flips together, an empty cell and a plain
// tile.
TEST(TiledLoaderTest, FlipFlagsAreDecodedOnCellsAndTileObjects) {
    TiledMap map;
    std::vector<std::string> faults;
    ASSERT_TRUE(LoadMap(kFixtures + "flips.tmx", map, faults)) << ::testing::PrintToString(faults);
    const std::vector<Cell>& cells = map.layers[0].cells;
    // Stops the test on a wrong count, since the loop below indexes `expected` by cell number and
    // that table has eight rows.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(Gids(cells), (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 0, 4}));
    struct Flags {
        bool h, v, d, hex;
    };
    // The columns are horizontal, vertical, diagonal and hexagonal rotation. Cell 5 has the three
    // flips at once, while cell 6 is empty and cell 7 is a plain tile, so both must show no flag.
    const Flags expected[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0},
                              {0, 0, 0, 1}, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(bool(cells[i].flipHorizontal), expected[i].h) << "cell " << i;
        EXPECT_EQ(bool(cells[i].flipVertical), expected[i].v) << "cell " << i;
        EXPECT_EQ(bool(cells[i].flipDiagonal), expected[i].d) << "cell " << i;
        EXPECT_EQ(bool(cells[i].rotateHex120), expected[i].hex) << "cell " << i;
    }
    // Column 1 of row 1 is cell 1 x 4 + 1 = 5, which holds gid 3. Counting rows from the bottom
    // would land on cell 1 and give gid 1.
    EXPECT_EQ(map.layers[0].CellAt(1, 1).gid, 3u) << "rows run from the top";
    // Objects store their tile in the same packed form as cells, so the flags must be split off
    // here as well.
    const MapObject& object = map.layers[1].objects[0];
    EXPECT_EQ(object.shape, Shape::Tile);
    EXPECT_EQ(object.tile.gid, 2u);
    EXPECT_TRUE(object.tile.flipHorizontal && object.tile.flipVertical);
    EXPECT_FALSE(object.tile.flipDiagonal);
}

// Writes one list of eight cells in seven ways and expects the same result from each, so a fault
// in one decoder shows up as a difference from the others.
TEST(TiledLoaderTest, EveryEncodingGivesTheSameCells) {
    const std::vector<uint32_t> gids = {1, 1, 2, 2, 3, 3, 0, 4};
    struct Case {
        const char* what;
        // `file` is never opened. Its extension tells the loader whether to read `text` as XML or
        // as JSON.
        std::string file, text;
    };
    // The readable cases show the packing: 2147483649 is 2^31 + 1, tile 1 flipped horizontally,
    // and 3758096387 is 2^31 + 2^30 + 2^29 + 3, tile 3 with all three flips. Such values do not
    // fit a signed 32-bit integer, so the CSV, XML and JSON number paths must all read them as
    // unsigned. The base64 case also has line breaks and spaces around its data, which must be
    // skipped.
    const Case cases[] = {
        {"csv", "m.tmx",
         Tmx(TileLayer(R"(encoding="csv")",
                       "1,2147483649,1073741826,536870914,\n"
                       "268435459,3758096387,0,4"))},
        {"base64", "m.tmx",
         Tmx(TileLayer(R"(encoding="base64")",
                       "\n   AQAAAAEAAIACAABAAgAAIAMAABADAADgAAAAAAQAAAA=\n  "))},
        {"zlib", "m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="zlib")",
                       "eNpjZGBgYGRgaGBiYHAAYgVmBgYBIH4AFGZgAWIAHagB4Q=="))},
        {"gzip", "m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="gzip")",
                       "H4sIAAAAAAAC/2NkYGBgZGBoYGJgcABiBWYGBgEgfgAUZmABYgBFj/3SIAAAAA=="))},
        {"xml tiles", "m.tmx",
         Tmx(TileLayer("", R"(<tile gid="1"/><tile gid="2147483649"/><tile gid="1073741826"/>
             <tile gid="536870914"/><tile gid="268435459"/><tile gid="3758096387"/><tile/>
             <tile gid="4"/>)"))},
        {"json array", "m.tmj",
         Tmj(R"({"type": "tilelayer", "id": 1, "name": "Ground", "width": 4, "height": 2,
             "data": [1, 2147483649, 1073741826, 536870914, 268435459, 3758096387, 0, 4]})")},
        {"json zlib", "m.tmj",
         Tmj(R"({"type": "tilelayer", "id": 1, "name": "Ground", "width": 4, "height": 2,
             "encoding": "base64", "compression": "zlib",
             "data": "eNpjZGBgYGRgaGBiYHAAYgVmBgYBIH4AFGZgAWIAHagB4Q=="})")},
    };
    for (const Case& c : cases) {
        // A new map and fault list for each case, so that nothing from an earlier encoding can
        // satisfy the checks of a later one.
        TiledMap map;
        std::vector<std::string> faults;
        ASSERT_TRUE(LoadMapText(c.text, c.file, map, faults)) << c.what << "\n"
                                                              << ::testing::PrintToString(faults);
        ASSERT_EQ(map.layers.size(), 1u) << c.what;
        const std::vector<Cell>& cells = map.layers[0].cells;
        EXPECT_EQ(Gids(cells), gids) << c.what;
        // The comparison above carries on after a failure, so the size is asserted before cells 4
        // and 5 are indexed.
        ASSERT_EQ(cells.size(), 8u) << c.what;
        // Gids drops the flags, so these two cells stand in for them: cell 5 has the three flips
        // set.
        EXPECT_TRUE(cells[5].flipHorizontal && cells[5].flipVertical && cells[5].flipDiagonal)
            << c.what;
        // Cell 4 is 2^28 + 3. The rotation bit is the lowest of the four flags and must neither
        // stay in the gid nor be taken for a flip.
        EXPECT_TRUE(cells[4].rotateHex120 && !cells[4].flipHorizontal) << c.what;
    }
}

// An infinite map stores its cells in chunks with their own origins, which may be negative. The
// XML and JSON fixtures must give the same layer, so both go through the same checks.
TEST(TiledLoaderTest, InfiniteMapChunksArePlacedWhereTheySay) {
    for (const char* file : {"infinite.tmx", "infinite.tmj"}) {
        TiledMap map;
        std::vector<std::string> faults;
        ASSERT_TRUE(LoadMap(kFixtures + file, map, faults)) << file << "\n"
                                                            << ::testing::PrintToString(faults);
        EXPECT_TRUE(map.infinite);
        const Layer& layer = map.layers[0];
        ASSERT_EQ(layer.chunks.size(), 2u) << file;
        // The first lookups use negative coordinates, which a plain row x width + column index
        // could not serve. (-4, -2) is the top left corner of the layer.
        EXPECT_EQ(layer.CellAt(-4, -2).gid, 1u) << file;
        EXPECT_EQ(layer.CellAt(-1, -2).gid, 2u) << file;
        EXPECT_EQ(layer.CellAt(-1, -1).gid, 3u) << file;
        EXPECT_EQ(layer.CellAt(8, 4).gid, 4u) << file;
        EXPECT_EQ(layer.CellAt(11, 5).gid, 1u) << file;
        // A place that no chunk covers reads as an empty cell, whether it lies within the layer's
        // bounds, as here, or beyond them, as at (12, 5).
        EXPECT_TRUE(layer.CellAt(0, 0).Empty()) << file << ": between the chunks";
        EXPECT_TRUE(layer.CellAt(12, 5).Empty()) << file << ": right of the last chunk";
        // Counts the cells that hold a tile, which are exactly the five looked up above. A larger
        // count would mean that a tile had landed somewhere unexpected.
        EXPECT_EQ(layer.UsedCells(), 5u) << file;
        // The bounds of the chunks, whatever size the file wrote.
        EXPECT_EQ(layer.startX, -4) << file;
        // The bounds run from the smallest chunk corner to the largest and take in the gap between
        // chunks. From -4, a width of 16 reaches column 11, and from -2, a height of 8 reaches row
        // 5, so (11, 5) is the last cell inside.
        EXPECT_EQ(layer.startY, -2) << file;
        EXPECT_EQ(layer.width, 16) << file;
        EXPECT_EQ(layer.height, 8) << file;
    }
}

// Gives one object the same nine properties in both formats and runs one set of checks over the
// two results.
TEST(TiledLoaderTest, PropertiesOfEveryTypeReadAlikeFromXmlAndJson) {
    // A value that spans lines is written as the element's text, not in a value attribute, as
    // "poem" shows. A class property holds a nested properties element whose members carry their
    // own types.
    const std::string tmx = Tmx(R"(<objectgroup id="2" name="Things"><object id="7" x="0" y="0">
        <properties>
         <property name="label" value="gate"/>
         <property name="poem">two
lines</property>
         <property name="count" type="int" value="-3"/>
         <property name="speed" type="float" value="2.5"/>
         <property name="open" type="bool" value="true"/>
         <property name="tint" type="color" value="#80ff0000"/>
         <property name="script" type="file" value="../scripts/gate.lua"/>
         <property name="target" type="object" value="9"/>
         <property name="loot" type="class" propertytype="Loot">
          <properties>
           <property name="gold" type="int" value="12"/>
           <property name="inner" type="class" propertytype="Inner">
            <properties><property name="rare" type="bool" value="false"/></properties>
           </property>
          </properties>
         </property>
        </properties></object></objectgroup>)");
    // Members of a class are bare JSON values here, without a type beside them, so the loader must
    // take Bool for "rare" from the literal false. The type name "Inner" appears in the XML alone,
    // which is why it is not compared below.
    const std::string tmj = Tmj(R"({"type": "objectgroup", "id": 2, "name": "Things",
        "objects": [{"id": 7, "x": 0, "y": 0, "properties": [
         {"name": "label", "type": "string", "value": "gate"},
         {"name": "poem", "type": "string", "value": "two\nlines"},
         {"name": "count", "type": "int", "value": -3},
         {"name": "speed", "type": "float", "value": 2.5},
         {"name": "open", "type": "bool", "value": true},
         {"name": "tint", "type": "color", "value": "#80ff0000"},
         {"name": "script", "type": "file", "value": "../scripts/gate.lua"},
         {"name": "target", "type": "object", "value": 9},
         {"name": "loot", "type": "class", "propertytype": "Loot",
          "value": {"gold": 12, "inner": {"rare": false}}}]}]})");
    for (const auto& [file, text] : {std::pair{"m.tmx", tmx}, std::pair{"m.tmj", tmj}}) {
        TiledMap map;
        std::vector<std::string> faults;
        ASSERT_TRUE(LoadMapText(text, file, map, faults)) << file << "\n"
                                                          << ::testing::PrintToString(faults);
        const Properties& properties = map.layers[0].objects[0].properties;
        ASSERT_EQ(properties.size(), 9u) << file;
        // A missing property is recorded as a failure and replaced by a default one, so the checks
        // that follow still run and no null pointer is followed. The result is a copy.
        auto get = [&](const char* name) {
            const Property* property = FindProperty(properties, name);
            EXPECT_NE(property, nullptr) << file << ": " << name;
            return property ? *property : Property{};
        };
        EXPECT_EQ(get("label").text, "gate") << file;
        EXPECT_EQ(get("poem").text, "two\nlines") << file;
        EXPECT_EQ(get("count").type, PropertyType::Int) << file;
        EXPECT_EQ(get("count").integer, -3) << file;
        EXPECT_EQ(get("speed").number, 2.5) << file;
        EXPECT_TRUE(get("open").boolean) << file;
        Color tint = get("tint").color;
        // Alpha comes first in the text but last in Color. In #80ff0000 the 80 is alpha, 128 of
        // 255, and ff is red, giving {1, 0, 0, 128/255}. Reading the digits as red first would
        // give half red and full green.
        EXPECT_EQ(tint, (Color{1, 0, 0, 128 / 255.0f})) << file << ": #AARRGGBB";
        EXPECT_EQ(get("script").type, PropertyType::File) << file;
        EXPECT_EQ(get("script").text, "../scripts/gate.lua") << file;
        EXPECT_EQ(get("target").type, PropertyType::Object) << file;
        // An object reference is kept as the id of the object it points to, in the integer field.
        // No object 9 exists in this map, and the load still succeeds.
        EXPECT_EQ(get("target").integer, 9) << file;
        // Kept in a named variable because the lookups below take pointers from its members. The
        // temporary that `get` returns would be gone at the end of its statement.
        Property loot = get("loot");
        EXPECT_EQ(loot.type, PropertyType::Class) << file;
        EXPECT_EQ(loot.propertyType, "Loot") << file;
        const Property* gold = FindProperty(loot.members, "gold");
        ASSERT_NE(gold, nullptr) << file;
        EXPECT_EQ(gold->integer, 12) << file;
        const Property* inner = FindProperty(loot.members, "inner");
        ASSERT_NE(inner, nullptr) << file;
        ASSERT_EQ(inner->members.size(), 1u) << file;
        EXPECT_EQ(inner->members[0].type, PropertyType::Bool) << file;
        EXPECT_FALSE(inner->members[0].boolean) << file;
    }
}

// Loads a JSON map that uses one XML and one JSON tileset, which shows that the format is chosen
// for each file and not once for the whole map.
TEST(TiledLoaderTest, TilesetsCarryShapesAnimationsAndImagesFromEitherFormat) {
    Files files;
    // The tileset uses "class" and its tile uses "type" for the same thing, and both must end up
    // in className. The animation shows tile 6, which has no element of its own; that is allowed
    // because a tilecount of 8 covers it.
    files.texts["maps/tiles/walls.tsx"] = R"(<tileset name="walls" tilewidth="16"
        tileheight="16" spacing="2" margin="1" tilecount="8" columns="4" class="Stone">
        <image source="../../art/walls.png" width="74" height="38"/>
        <tile id="5" type="Wall">
         <properties><property name="solid" type="bool" value="true"/></properties>
         <objectgroup draworder="index">
          <object id="1" x="0" y="0" width="16" height="16"/>
          <object id="2" x="2" y="3" width="4" height="4"><ellipse/></object>
          <object id="3" x="0" y="0"><polygon points="0,0 16,0 8,-8"/></object>
         </objectgroup>
         <animation><frame tileid="5" duration="100"/><frame tileid="6" duration="250"/></animation>
        </tile>
        </tileset>)";
    // A collection of images: it has no columns, and each tile names its own image. The ids are 3
    // and 0, out of order and with a gap, so the highest id is above what a tilecount of 2 would
    // suggest.
    files.texts["maps/tiles/props.tsj"] = R"({"type": "tileset", "name": "props",
        "tilewidth": 32, "tileheight": 48, "tilecount": 2, "columns": 0,
        "tiles": [{"id": 3, "image": "props/barrel.png", "imagewidth": 32, "imageheight": 48},
                  {"id": 0, "class": "Crate", "image": "props/crate.png", "imagewidth": 32,
                   "imageheight": 32}]})";
    // The tilesets are listed with the later gid first, to show that the loader sorts them. The
    // walls take gids 1 to 8 and the props start at 9, so they meet without overlapping.
    files.texts["maps/town.tmj"] = R"({"type": "map", "orientation": "orthogonal",
        "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16,
        "tilesets": [{"firstgid": 9, "source": "tiles/props.tsj"},
                     {"firstgid": 1, "source": "tiles/walls.tsx"}],
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 1, "height": 1,
                    "data": [12]}]})";
    TiledMap map;
    std::vector<std::string> faults;
    ASSERT_TRUE(LoadMap("maps/town.tmj", map, faults, files.Reader()))
        << ::testing::PrintToString(faults);
    ASSERT_EQ(map.tilesets.size(), 2u);
    const Tileset& walls = map.tilesets[0];
    EXPECT_EQ(walls.name, "walls") << "tilesets are kept in gid order";
    EXPECT_EQ(walls.source, "maps/tiles/walls.tsx");
    // The image path is joined to the folder of the tileset, not of the map: "maps/tiles/" with
    // "../../art/walls.png" gives "art/walls.png".
    EXPECT_EQ(walls.imagePath, "art/walls.png") << "relative to the tileset's file";
    EXPECT_EQ(walls.spacing, 2);
    EXPECT_EQ(walls.margin, 1);
    EXPECT_EQ(walls.className, "Stone");
    // FindTile takes the id within the tileset, not a gid. Gid 6 in the map would be this tile, as
    // the walls start at 1.
    const Tile* wall = walls.FindTile(5);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->className, "Wall");
    ASSERT_EQ(wall->collision.size(), 3u);
    EXPECT_EQ(wall->collision[0].shape, Shape::Rectangle);
    EXPECT_EQ(wall->collision[0].width, 16);
    EXPECT_EQ(wall->collision[1].shape, Shape::Ellipse);
    EXPECT_EQ(wall->collision[1].y, 3);
    EXPECT_EQ(wall->collision[2].shape, Shape::Polygon);
    // Points stay relative to the object's own position and may be negative, as the tip at y = -8
    // is.
    EXPECT_EQ(wall->collision[2].points, (std::vector<Point>{{0, 0}, {16, 0}, {8, -8}}));
    EXPECT_EQ(wall->animation, (std::vector<AnimationFrame>{{5, 100}, {6, 250}}));

    const Tileset& props = map.tilesets[1];
    EXPECT_TRUE(props.IsCollection());
    EXPECT_EQ(props.firstGid, 9);
    ASSERT_EQ(props.tiles.size(), 2u);
    EXPECT_EQ(props.tiles[0].className, "Crate") << "tiles are kept by id";
    EXPECT_EQ(props.tiles[1].imagePath, "maps/tiles/props/barrel.png");
    // Compares addresses, so the answer must be the very tileset in the map's list and not an
    // equal copy. Gid 12 less the first gid 9 is id 3.
    EXPECT_EQ(map.TilesetFor(12), &props) << "gid 12 is the barrel, tile 3";
    // Gid 10 lies between the two gids in use, 9 and 12, but id 10 - 9 = 1 is not in the
    // collection. Lookup must go by the tiles that exist, not by the range alone.
    EXPECT_EQ(map.TilesetFor(10), nullptr) << "a collection has no tile 1";
    EXPECT_EQ(map.layers[0].cells[0].gid, 12u);
}

// An object made from a template takes what it does not state from the template, and its
// properties are merged one by one by name.
TEST(TiledLoaderTest, TemplatesGiveDefaultsThatInstancesOverride) {
    Files files;
    files.texts["maps/props.tsx"] = R"(<tileset name="props" tilewidth="16" tileheight="16"
        tilecount="4" columns="4"><image source="props.png" width="64" height="16"/>
        </tileset>)";
    // The template numbers tiles by its own tileset list. Its gid 2147483651 is 2^31 + 3, a
    // horizontal flip of gid 3, which is tile 2 of a tileset starting at 1.
    files.texts["maps/templates/chest.tx"] = R"(<template>
        <tileset firstgid="1" source="../props.tsx"/>
        <object name="Chest" type="Chest" gid="2147483651" width="16" height="16">
         <properties>
          <property name="gold" type="int" value="5"/>
          <property name="locked" type="bool" value="false"/>
         </properties>
        </object></template>)";
    // A JSON template used from an XML map, so the two formats must mix here too.
    files.texts["maps/templates/zone.tj"] = R"({"type": "template",
        "object": {"name": "Zone", "type": "Trigger", "width": 32, "height": 8,
                   "ellipse": true}})";
    // The floor takes gids 1 to 10, so props.tsx starts at 11. A template gid copied over
    // unchanged would be a valid floor tile, and the load would succeed with the wrong picture.
    // Each of the three objects overrides something different: a property, the name, and the
    // width.
    files.texts["maps/room.tmx"] = R"(<map orientation="orthogonal" width="2" height="2"
        tilewidth="16" tileheight="16">
        <tileset firstgid="1" name="floor" tilewidth="16" tileheight="16" tilecount="10"
         columns="10"><image source="floor.png" width="160" height="16"/></tileset>
        <tileset firstgid="11" source="props.tsx"/>
        <objectgroup id="1" name="Things">
         <object id="4" template="templates/chest.tx" x="32" y="48">
          <properties><property name="gold" type="int" value="50"/></properties>
         </object>
         <object id="5" template="templates/chest.tx" name="Big" x="0" y="16"/>
         <object id="6" template="templates/zone.tj" x="8" y="8" width="64"/>
        </objectgroup></map>)";
    TiledMap map;
    std::vector<std::string> faults;
    ASSERT_TRUE(LoadMap("maps/room.tmx", map, faults, files.Reader()))
        << ::testing::PrintToString(faults);
    const std::vector<MapObject>& objects = map.layers[0].objects;
    ASSERT_EQ(objects.size(), 3u);
    const MapObject& chest = objects[0];
    EXPECT_EQ(chest.id, 4);
    EXPECT_EQ(chest.name, "Chest");
    EXPECT_EQ(chest.className, "Chest");
    EXPECT_EQ(chest.templateFile, "maps/templates/chest.tx");
    EXPECT_EQ(chest.x, 32);
    EXPECT_EQ(chest.width, 16);
    EXPECT_EQ(chest.shape, Shape::Tile);
    // The template says "../props.tsx" and the map says "props.tsx". Both resolve to
    // "maps/props.tsx", and that match lets the loader turn tile 2 into gid 11 + 2 = 13. The flip
    // must survive the change of number.
    EXPECT_EQ(chest.tile.gid, 13u) << "tile 2 of props.tsx, which starts at gid 11 in the map";
    EXPECT_TRUE(chest.tile.flipHorizontal);
    EXPECT_EQ(FindProperty(chest.properties, "gold")->integer, 50);
    EXPECT_NE(FindProperty(chest.properties, "locked"), nullptr) << "kept from the template";
    EXPECT_EQ(objects[1].name, "Big");
    // Object 4 set gold to 50 on this same template just before, so 5 here shows that its override
    // stayed with that object.
    EXPECT_EQ(FindProperty(objects[1].properties, "gold")->integer, 5);
    const MapObject& zone = objects[2];
    EXPECT_EQ(zone.shape, Shape::Ellipse);
    // Width comes from the instance, while height and the ellipse shape come from the template, so
    // even a size is merged field by field.
    EXPECT_EQ(zone.width, 64);
    EXPECT_EQ(zone.height, 8);
    EXPECT_EQ(zone.className, "Trigger");
}

// Each bad input must make the load fail with a message that says where the trouble is: the file,
// then the line, layer, object, property or cell as far as it applies.
TEST(TiledLoaderTest, MalformedMapsGiveLocatedFaults) {
    Files files;
    // The map that uses this tileset is sound, so the fault must name "bad/odd.tsx" and not the
    // map.
    files.texts["bad/odd.tsx"] = R"(<tileset name="odd" tilewidth="-16" tileheight="16"
        tilecount="4" columns="4"><image source="x.png" width="64" height="16"/></tileset>)";
    files.texts["bad/broken.tsj"] = R"({"name": "broken", "tilewidth": 16,)";
    // The extension promises a template but the root element is a map, so the content must be
    // checked as well as the name.
    files.texts["bad/map.tx"] = "<map/>";
    // XML is parsed in place, which overwrites the line break after a name.
    files.texts["bad/torn.tsx"] = "<tileset\nname=\"torn\">\n<image>\n</tileset>";
    // The layer's name and id reappear in expected messages as: layer "Things" (id 3).
    auto objects = [](const std::string& content) {
        return Tmx(R"(<objectgroup id="3" name="Things">)" + content + "</objectgroup>");
    };
    // Type and value are pasted into XML attributes as they are, so they must not hold quotes or
    // markup. Faults then read: object 8, property "p".
    auto property = [&](const std::string& type, const std::string& value) {
        return objects(R"(<object id="8" x="0" y="0"><properties><property name="p" type=")" +
                       type + R"(" value=")" + value + R"("/></properties></object>)");
    };
    struct Case {
        const char* what;
        // `expected` is a part of one message, not the whole of it, so a case can leave out the
        // prefix or stop before a detail such as a column number.
        std::string file, text, expected;
    };
    // Several values sit just past a limit. 4294967296 is 2^32, one more than a gid can be. 5000 x
    // 5000 is 25000000 cells against a limit of 16777216, and the fault must name that size
    // although the data holds a single value. 1e39 is beyond the range of a float. A chunk of 2 x
    // 2 needs 4 cells and gets 3. When a message quotes numbers or limits, changing them in the
    // loader means changing them here.
    const Case cases[] = {
        {"malformed XML", "bad/m.tmx", "<map\n>\n<layer>\n</map>",
         "bad/m.tmx: line 4: malformed XML: Start-end tags mismatch"},
        {"malformed JSON", "bad/m.tmj", "{\n\"width\": 4,,}", "bad/m.tmj: line 2, column"},
        {"not a map", "bad/m.tmx", "<world/>", "expected a <map>, <tileset> or <template>"},
        {"a tileset given as the map", "bad/m.tmj", R"({"type": "tileset"})",
         "bad/m.tmj: expected a map, but the file holds a tileset"},
        {"unknown file kind", "bad/m.txt", "<map/>", "bad/m.txt: unknown kind of Tiled file"},
        {"too few cells", "bad/m.tmx", Tmx(TileLayer(R"(encoding="csv")", "1,2,3")),
         R"(bad/m.tmx: layer "Ground" (id 1): the data has 3 cells, expected width x height = )"
         "4 x 2 = 8"},
        {"too many cells", "bad/m.tmx", Tmx(TileLayer(R"(encoding="csv")", "1,1,1,1,1,1,1,1,1")),
         "the data has more than 8 cells, expected width x height = 4 x 2 = 8"},
        {"zlib data of the wrong length", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="zlib")",
                       "eNpjZGBgYGRgaGBiYHAAYgVmBgYBIH4AFGYAABYkAd0=")),
         "layer \"Ground\" (id 1): the data has 7 cells, expected width x height = 4 x 2 = 8"},
        {"a zlib bomb", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="zlib")",
                       "eNrtwTEBAAAAwqD1T+1lC6AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAIA"
                       "bnEAAAQ==")),
         "the data has more than 8 cells"},
        {"truncated zlib", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="zlib")", "eNpjZGBgYMQ=")),
         "layer \"Ground\" (id 1): the compressed data ends early"},
        {"damaged zlib", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="zlib")", "AAAAAAAAAAA=")),
         "layer \"Ground\" (id 1): the compressed data is damaged"},
        {"bad base64", "bad/m.tmx", Tmx(TileLayer(R"(encoding="base64")", "AQAA*AAA")),
         "base64 data: unexpected character '*' at offset 4"},
        {"bad CSV value", "bad/m.tmx", Tmx(TileLayer(R"(encoding="csv")", "1,2,x3,4,0,0,0,0")),
         "CSV value 3: expected a gid (a whole number from 0 to 4294967295), got \"x3\""},
        {"gid beyond 32 bits", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="csv")", "4294967296,0,0,0,0,0,0,0")),
         "CSV value 1: expected a gid"},
        {"unknown encoding", "bad/m.tmx", Tmx(TileLayer(R"(encoding="base32")", "AA")),
         "layer \"Ground\" (id 1): unknown encoding \"base32\" (expected csv or base64)"},
        {"unknown compression", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="base64" compression="lzma")", "AA")),
         "unknown compression \"lzma\" (expected zlib or gzip, or none)"},
        {"zstd", "bad/m.tmx", Tmx(TileLayer(R"(encoding="base64" compression="zstd")", "KLUv")),
         "layer \"Ground\" (id 1): zstd-compressed layer data is not supported; save the map "
         "with zlib or gzip"},
        {"gid beyond every tileset", "bad/m.tmx",
         Tmx(TileLayer(R"(encoding="base64")", "AQAAAGMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")),
         "layer \"Ground\" (id 1): cell 1, 0 has gid 99, which is in no tileset (the tilesets "
         "hold gids 1-4)"},
        {"json data of the wrong kind", "bad/m.tmj",
         Tmj(R"({"type": "tilelayer", "name": "Ground", "width": 4, "height": 2,
             "data": [1, 2, "three", 4, 0, 0, 0, 0]})"),
         "layer \"Ground\": data 3: expected a whole number from 0 to 4294967295, got string"},
        {"zero tile width", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="4" height="2" tilewidth="0" tileheight="16"/>)",
         "bad/m.tmx: tilewidth: expected a whole number from 1 to 65536, got \"0\""},
        {"negative tileset tile width", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="4" height="2" tilewidth="16" tileheight="16">
            <tileset firstgid="1" source="odd.tsx"/></map>)",
         "bad/odd.tsx: tilewidth: expected a whole number from 1 to 65536, got \"-16\""},
        {"missing tileset file", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="4" height="2" tilewidth="16" tileheight="16">
            <tileset firstgid="1" source="../art/gone.tsx"/></map>)",
         "bad/m.tmx: tileset \"../art/gone.tsx\": tileset file \"art/gone.tsx\" not found"},
        {"malformed external tileset", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="4" height="2" tilewidth="16" tileheight="16">
            <tileset firstgid="1" source="broken.tsj"/></map>)",
         "bad/broken.tsj: line 1, column"},
        {"malformed external XML tileset", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="4" height="2" tilewidth="16" tileheight="16">
            <tileset firstgid="1" source="torn.tsx"/></map>)",
         "bad/torn.tsx: line 4: malformed XML: Start-end tags mismatch"},
        {"missing template", "bad/m.tmx", objects(R"(<object id="4" template="gone.tx"/>)"),
         "layer \"Things\" (id 3), object 4: template file \"bad/gone.tx\" not found"},
        {"template that is not one", "bad/m.tmx", objects(R"(<object id="4" template="map.tx"/>)"),
         "bad/map.tx: expected a template, but the file holds a map"},
        {"overlapping tilesets", "bad/m.tmx",
         Tmx(R"(<tileset firstgid="3" name="late" tilewidth="16" tileheight="16" tilecount="1"
             columns="1"><image source="a.png" width="16" height="16"/></tileset>)"),
         "tileset \"four\" (gids 1-4) overlaps tileset \"late\", which starts at gid 3"},
        {"absurd size", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="5000" height="5000" tilewidth="16"
            tileheight="16"><layer id="1" name="Huge" width="5000" height="5000">
            <data encoding="csv">0</data></layer></map>)",
         "layer \"Huge\" (id 1): the map would hold more than 16777216 cells with this one's "
         "5000 x 5000 = 25000000"},
        {"chunk of the wrong size", "bad/m.tmx",
         Tmx(R"(<layer id="1" name="Ground" width="4" height="2"><data encoding="csv">
             <chunk x="16" y="0" width="2" height="2">1,1,1</chunk></data></layer>)",
             R"(infinite="1")"),
         "layer \"Ground\" (id 1), chunk at 16, 0: the data has 3 cells, expected width x height "
         "= 2 x 2 = 4"},
        {"layer of no known type", "bad/m.tmj",
         Tmj(R"({"type": "terrain", "id": 2, "name": "Odd"})"),
         "layer \"Odd\" (id 2): type: expected tilelayer, objectgroup, imagelayer or group, got "
         "\"terrain\""},
        {"unknown orientation", "bad/m.tmx",
         R"(<map orientation="diagonal" width="4" height="2" tilewidth="16" tileheight="16"/>)",
         "orientation: expected one of orthogonal, isometric, staggered, hexagonal, got "
         "\"diagonal\""},
        {"opacity out of range", "bad/m.tmx",
         Tmx(R"(<imagelayer id="5" name="Sky" opacity="1.5"/>)"),
         "layer \"Sky\" (id 5): opacity: expected a number from 0 to 1"},
        {"object size that is not a number", "bad/m.tmx",
         objects(R"(<object id="4" x="0" y="0" width="wide"/>)"),
         "layer \"Things\" (id 3), object 4: width: expected a number from -1e9 to 1e9, got "
         "\"wide\""},
        {"object gid beyond every tileset", "bad/m.tmx",
         objects(R"(<object id="4" gid="7" x="0" y="0"/>)"),
         "object 4: gid 7 is in no tileset (the tilesets hold gids 1-4)"},
        {"polygon point without y", "bad/m.tmx",
         objects(R"(<object id="4" x="0" y="0"><polygon points="0,0 5"/></object>)"),
         "object 4, polygon point 2: expected y, a number"},
        {"int property", "bad/m.tmx", property("int", "3.5"),
         "object 8, property \"p\": value: expected a whole number"},
        {"bool property", "bad/m.tmx", property("bool", "yes"),
         "object 8, property \"p\": value: expected true or false (or 1 or 0), got \"yes\""},
        {"color property", "bad/m.tmx", property("color", "#12"),
         "property \"p\": value: expected a colour \"#AARRGGBB\" or \"#RRGGBB\", got \"#12\""},
        {"float property", "bad/m.tmx", property("float", "nan"),
         "property \"p\": value: expected a number"},
        {"float property past a float's range", "bad/m.tmx", property("float", "1e39"),
         "property \"p\": value: expected a number from -1e9 to 1e9, got \"1e39\""},
        {"object property", "bad/m.tmx", property("object", "-1"),
         "property \"p\": value: expected a whole number from 0 to"},
        {"unknown property type", "bad/m.tmx", property("vector", "1,2"),
         "property \"p\": type: unknown property type \"vector\" (expected one of string, int, "
         "float, bool, color, file, object, class)"},
        {"property given twice", "bad/m.tmj",
         Tmj(R"({"type": "imagelayer", "id": 1, "name": "Sky", "properties": [
             {"name": "a", "value": "x"}, {"name": "a", "value": "y"}]})"),
         "layer \"Sky\" (id 1), property \"a\": the property is given twice"},
        {"properties in the old JSON form", "bad/m.tmj",
         Tmj(R"({"type": "imagelayer", "id": 1, "name": "Sky", "properties": {"a": 1}})"),
         "properties: expected a list of {name, type, value}"},
        {"animation of a missing tile", "bad/m.tmx",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="16" tileheight="16">
            <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2"
             columns="2"><image source="t.png" width="32" height="16"/>
             <tile id="1"><animation><frame tileid="0" duration="10"/>
             <frame tileid="9" duration="10"/></animation></tile></tileset></map>)",
         "tileset \"t\": tile 1: the animation shows tile 9, which the tileset lacks"},
    };
    // EXPECT is used in this loop so that one wrong message does not hide the results of the later
    // cases.
    for (const Case& c : cases) {
        TiledMap map;
        std::vector<std::string> faults;
        // The map's own text is passed in directly. The reader serves just the tilesets and
        // templates it refers to, and a path absent from `files` gives the "not found" cases.
        EXPECT_FALSE(LoadMapText(c.text, c.file, map, faults, files.Reader())) << c.what;
        bool found = false;
        // One mistake may lead to more than one fault, so the expected text may be in any of them
        // and its position does not matter.
        for (const std::string& fault : faults)
            found = found || fault.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\" among:\n"
                           << ::testing::PrintToString(faults);
    }
}

// Layer groups can be nested, and their offsets add up on the way down. Both groups and class
// properties have a limit of 32 levels.
TEST(TiledLoaderTest, GroupsSumTheirOffsetsAndRefuseAbsurdNesting) {
    const std::string nested = Tmx(R"(<group id="1" name="Outer" offsetx="10" offsety="-4">
        <group id="2" name="Inner" offsetx="5"><imagelayer id="3" name="Sky" offsety="2"
         parallaxx="0.5" tintcolor="#ff8000"><image source="sky.png"/></imagelayer></group>
        </group>)");
    TiledMap map;
    std::vector<std::string> faults;
    ASSERT_TRUE(LoadMapText(nested, "maps/m.tmx", map, faults)) << ::testing::PrintToString(faults);
    // Goes down through Outer and Inner to the image layer. The reference points into `map`, which
    // is passed to further loads below, so the checks on it must stay above those.
    const Layer& sky = map.layers[0].layers[0].layers[0];
    EXPECT_EQ(sky.offset, (Point{0, 2}));
    // Adds up the layer and its groups: x is 10 + 5 + 0 = 15 and y is -4 + 0 + 2 = -2. The layer's
    // own offset is kept apart, as checked just above.
    EXPECT_EQ(sky.totalOffset, (Point{15, -2}));
    // The layer gives parallaxx alone, so the y factor stays at its default of 1.
    EXPECT_EQ(sky.parallax, (Point{0.5, 1}));
    // Six digits carry no alpha, which then counts as opaque. The middle pair, 80, is green: 128
    // of 255.
    EXPECT_EQ(sky.tint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(sky.imagePath, "maps/sky.png");

    std::string deep;
    // Forty levels are past the limit of 32. The loops open and close the same number of tags, so
    // the XML is well formed and nesting is the one thing to object to.
    for (int i = 0; i < 40; ++i)
        deep += "<group name=\"g\">";
    for (int i = 0; i < 40; ++i)
        deep += "</group>";
    // The checks below read the first fault, so nothing from an earlier load may be left in the
    // list.
    faults.clear();
    EXPECT_FALSE(LoadMapText(Tmx(deep), "m.tmx", map, faults));
    // Asserted because faults[0] is read next, and an empty list has no first element.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("groups nested deeper than 32 levels"), std::string::npos)
        << ::testing::PrintToString(faults);

    // The same test for class properties, which nest through their members and have their own
    // message. Each level is a class property holding a properties element, again 40 deep.
    std::string members = "<properties>";
    for (int i = 0; i < 40; ++i)
        members += R"(<property name="c" type="class"><properties>)";
    for (int i = 0; i < 40; ++i)
        members += "</properties></property>";
    members += "</properties>";
    faults.clear();
    EXPECT_FALSE(LoadMapText(Tmx(R"(<imagelayer id="1" name="Sky">)" + members + "</imagelayer>"),
                             "m.tmx", map, faults));
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("class properties nested deeper than 32 levels"), std::string::npos)
        << ::testing::PrintToString(faults);
}

// A tileset may be generated into a folder other than the one that holds the map. The two
// TestContent objects stand for those two folders.
TEST(TiledLoaderTest, TilesetsMadeAtBuildTimeAreFoundInTheAssetFolders) {
    test::TestContent content, assets;
    // The tileset path leads from "maps/" to "art/made.tsx" under the content folder, where no
    // such file is written. The map's single cell uses gid 3, which is within the tileset's 4
    // tiles once it is found.
    content.Write("maps/m.tmx", R"(<map orientation="orthogonal" width="1" height="1"
        tilewidth="16" tileheight="16"><tileset firstgid="1" source="../art/made.tsx"/>
        <layer id="1" name="Ground" width="1" height="1"><data encoding="csv">3</data></layer>
        </map>)");
    // Sits at the same relative path under the assets folder, which is what lets a search by
    // folder find it.
    assets.Write("art/made.tsx", R"(<tileset name="made" tilewidth="16" tileheight="16"
        tilecount="4" columns="4"><image source="made.png" width="64" height="16"/></tileset>)");
    std::string summary;
    std::vector<std::string> faults;
    // Without a reader that knows the assets folder, the tileset cannot be found and the summary
    // fails. This shows that the success below comes from the folder search.
    EXPECT_FALSE(SummarizeMapFile(content.Path("maps/m.tmx"), summary, faults));
    faults.clear();
    // The list includes "none", a folder this test never creates, ahead of the right one. A folder
    // that does not exist must be passed over and not end the search.
    EXPECT_TRUE(
        SummarizeMapFile(content.Path("maps/m.tmx"), summary, faults,
                         ReadFromFolders(content.Dir(), {content.Path("none"), assets.Dir()})))
        << ::testing::PrintToString(faults);
    // The match is exact, including the single space after the colon, so it depends on how the
    // summary is laid out. The name is stated only in the tileset file, so finding it shows that
    // the file was read.
    EXPECT_NE(summary.find("\"name\": \"made\""), std::string::npos) << summary;
}

}  // namespace rpg::tiled
