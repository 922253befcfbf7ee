/*
 * Builds small Tiled maps as strings, writes them into a temporary content folder, and checks the
 * scene objects, tile maps, collision boxes and fault messages that the engine makes from them.
 * Most tests write a map, start the engine with a scene whose object names that map, then look up
 * the children made for its layers. The fault tests run the content check on the folder instead
 * and search its messages. Sixteen pixels are one unit, and Tiled's downward y becomes the
 * engine's upward y, so expected positions below a map's corner are negative.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ContentCheck.h"
#include "engine/render/RenderSystem.h"
#include "engine/tiled/MapAsset.h"
#include "platform/Physics.h"
#include "platform/TileMap.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

// A record nested in a component, filled from a Tiled property of type "class" whose members carry
// the field names given in Describe.
struct Loot {
    int gold = 0;
    bool rare = false;
    static constexpr const char* recordName = "Loot";
    static void Describe(FieldBuilder<Loot>& b) {
        b.Field("gold", &Loot::gold).Field("rare", &Loot::rare);
    }
};

// Takes a field of every kind a Tiled property can set.
class Probe : public Component {
  public:
    // The defaults matter: an object that sets no properties must still show them, which is how
    // the Lid object proves that Box's overrides stay on Box.
    int count = 0;
    float speed = 0;
    bool open = false;
    std::string label;
    Color tint;
    Ref<SceneObject> target;
    Loot loot;
    static void Describe(ClassBuilder<Probe>& c) {
        c.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("open", &Probe::open)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("loot", &Probe::loot);
    }
};

// Registers the class under the name that the JSON templates use in "class": "Probe" and that map
// properties use before the dot, as in Probe.count.
RPG_COMPONENT(Probe);

// 4 x 3 tiles in a 4 x 2 sheet with a margin and spacing: tile 1 is a wall, tile 2 has a
// quarter-tile block in its bottom-left corner, tile 3 is a chest and tile 4 flickers.
const char* const kTileset = R"(
 <tileset firstgid="1" name="town" tilewidth="16" tileheight="16" tilecount="8" columns="4"
  margin="1" spacing="2">
  <image source="../art/town.png" width="70" height="36"/>
  <tile id="1"><objectgroup><object id="1" x="0" y="0" width="16" height="16"/></objectgroup>
  </tile>
  <tile id="2"><objectgroup><object id="1" x="0" y="8" width="8" height="8"/></objectgroup>
  </tile>
  <tile id="3" type="Chest"/>
  <tile id="4"><animation><frame tileid="4" duration="100"/><frame tileid="5" duration="300"/>
  </animation></tile>
 </tileset>)";

// Wraps layers in a 4 x 3 map with the tileset in front. As firstgid is 1, a gid in the layer data
// is the tile id plus one: 2 is the wall, 3 the quarter block, 4 the chest, 5 the flickering tile,
// and 0 an empty cell. A tile layer passed in needs 12 cells to be valid.
std::string Map(const std::string& layers) {
    return R"(<map orientation="orthogonal" width="4" height="3" tilewidth="16"
        tileheight="16">)" +
           std::string(kTileset) + layers + "</map>";
}

// The shared map for several tests, so changing a cell or an object shifts expected numbers in all
// of them. The last Walls cell, 3221225475, is 0xC0000003: gid 3 with the horizontal and vertical
// flip bits. Box refers to object 2, which comes after it, Lid has no type of its own, and Note
// has a type without a template.
const char* const kTown = R"(
 <layer id="1" name="Ground" width="4" height="3">
  <properties><property name="sortingLayer" value="Default"/></properties>
  <data encoding="csv">1,1,1,1, 1,5,1,1, 1,1,1,0</data>
 </layer>
 <layer id="2" name="Walls" width="4" height="3" opacity="0.5" tintcolor="#ff0000">
  <properties><property name="orderInLayer" type="int" value="7"/></properties>
  <data encoding="csv">2,2,0,0, 2,2,0,3, 0,0,0,3221225475</data>
 </layer>
 <group id="3" name="Things" offsetx="16" offsety="-8">
  <objectgroup id="4" name="Objects">
   <object id="1" name="Box" type="Chest" x="32" y="16" width="16" height="32">
    <properties>
     <property name="Probe.count" type="int" value="3"/>
     <property name="Probe.speed" type="float" value="1.5"/>
     <property name="Probe.open" type="bool" value="true"/>
     <property name="Probe.label" value="gold"/>
     <property name="Probe.tint" type="color" value="#80ff0000"/>
     <property name="Probe.target" type="object" value="2"/>
     <property name="Probe.loot" type="class" propertytype="Loot">
      <properties>
       <property name="gold" type="int" value="12"/>
       <property name="rare" type="bool" value="true"/>
      </properties>
     </property>
     <property name="note" value="not a field: left alone"/>
    </properties>
   </object>
   <object id="2" name="Lid" gid="4" x="0" y="48" width="16" height="16"/>
   <object id="3" name="Spot" type="Chest" x="8" y="8"><point/></object>
   <object id="4" name="Turned" type="Chest" x="0" y="0" width="32" height="16" rotation="90"/>
   <object id="5" name="Note" type="Unknown" x="0" y="0"/>
  </objectgroup>
 </group>)";

// Compares x and y only, so the z of the actual position goes unchecked. The tolerance absorbs
// rounding from offsets and rotations.
void ExpectNear(Vec3 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

}  // namespace

// Adds to the engine fixture the two files that the maps here lean on, an image for the tileset
// and a template for the class Chest.
class TiledSceneTest : public EngineFixture {
  protected:
    TiledSceneTest() {
        // The file has to exist, because a tileset image that is not found is a fault, but its
        // bytes can be any text: the sprite rectangles follow from the numbers in the tileset.
        content.Write("art/town.png", "an image the headless run never reads");
        // Sets no field values, so an instance starts with Probe's defaults until the map's
        // properties override them.
        content.Write("templates/Chest.json", R"({"components": [{"class": "Probe"}]})");
    }

    // The faults a scene made of one object with that map gives.
    std::vector<std::string> SceneFaults(const std::string& map) {
        // The file names are fixed, so each call replaces the map of the call before and one test
        // can run many cases in turn. The object is named W, which shows up in the messages that
        // give an object's path.
        content.Write("maps/bad.tmx", map);
        content.Write("scenes/Bad.json", R"({"objects": [{"name": "W", "map": "maps/bad.tmx"}]})");
        return CheckContent(content.Dir(), {});
    }
};

TEST_F(TiledSceneTest, LayersBecomeChildObjectsWithTileMapsAndRenderers) {
    content.Write("maps/town.tmx", Map(kTown));
    // The object's position is away from zero so that a mix-up of local and world coordinates
    // shows. The second object gives the scene a camera for the frame drawn below.
    StartWith(R"({"objects": [{"name": "World", "map": "maps/town.tmx", "position": [10, 5]},
        {"name": "Eye", "components": [{"class": "Camera"}]}]})");
    SceneObject* world = engine->Find("World");
    ASSERT_NE(world, nullptr);
    // Has to stop the test on failure, since the next lines index the children. Groups count as
    // children beside the tile layers, in the order of the map.
    ASSERT_EQ(world->Children().size(), 3u);
    EXPECT_EQ(world->Children()[0]->Name(), "Ground");
    EXPECT_EQ(world->Children()[1]->Name(), "Walls");
    EXPECT_EQ(world->Children()[2]->Name(), "Things");
    // The offset 16, -8 in pixels becomes 16 / 16 = 1 and 8 / 16 = 0.5, with the sign of y turned
    // round.
    ExpectNear(world->FindChild("Things")->LocalPosition(), {1, 0.5f}, "a group at its offset");

    auto* walls = world->FindChild("Walls")->GetComponent<TileMap>();
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->columns, 4);
    EXPECT_EQ(walls->rows, 3);
    EXPECT_EQ(walls->cellSize, Vec2(1, 1));
    // Arguments are column, then row. Row 0 of Walls is 2,2,0,0, so column 1 holds gid 2.
    EXPECT_EQ(walls->CellAt(1, 0).gid, 2u);
    // The last of the twelve cells, 0xC0000003: bits 31 and 30 are the two flips and must be
    // stripped, which leaves gid 3.
    TileMapCell flipped = walls->CellAt(3, 2);
    EXPECT_EQ(flipped.gid, 3u);
    EXPECT_TRUE(flipped.flipHorizontal && flipped.flipVertical && !flipped.flipDiagonal);
    int column = -1, row = -1;
    // The point is relative to the map's corner, not to the world, or the object's position of 10,
    // 5 would put it elsewhere. With cells of one unit, x 3.5 falls in column 3 and y -2.5 in row
    // 2.
    EXPECT_TRUE(walls->CellOf({3.5f, -2.5f}, column, row));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 2) << "row 0 is the top, and y grows upwards";

    auto* ground = world->FindChild("Ground")->GetComponent<TileMapRenderer>();
    auto* wallsDrawn = world->FindChild("Walls")->GetComponent<TileMapRenderer>();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(wallsDrawn, nullptr);
    // Ground names its sorting layer and leaves its order out, while Walls does the opposite, so
    // the two together cover both properties and both fallbacks.
    EXPECT_EQ(ground->sortingLayer, SortingLayer::Default) << "from the layer's property";
    EXPECT_EQ(ground->orderInLayer, 0) << "the layer's index";
    EXPECT_EQ(wallsDrawn->sortingLayer, SortingLayer::Background);
    // The property wins over the layer's index, which would be 1.
    EXPECT_EQ(wallsDrawn->orderInLayer, 7);
    EXPECT_EQ(wallsDrawn->color, (Color{1, 0, 0, 0.5f})) << "tint and opacity";

    // The draw list is filled by running a frame, so it can be read only after this.
    Frames(1);
    const DrawList& drawn = RenderSystem::Of(*engine).LastFrame();
    // One command per tile layer. Ground comes first because the sorting layer Default is drawn
    // before Background.
    ASSERT_EQ(drawn.world.size(), 2u);
    const WorldCommand& first = drawn.world[0];
    ASSERT_EQ(first.kind, WorldCommand::Kind::TileLayer);
    EXPECT_EQ(first.layer, SortingLayer::Default);
    const TileLayer& tiles = *first.tiles;
    EXPECT_EQ(tiles.Origin(), Vec2(10, 5)) << "the map's top-left corner is at its object";
    const Sprite* sprite = tiles.Cell(0, 0).sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (PixelRect{1, 1, 16, 16})) << "tile 0 after the margin";
    EXPECT_EQ(sprite->image, content.Path("art/town.png"));
    // Only the cell at column 1, row 1 has gid 5, the tile with the animation.
    ASSERT_EQ(tiles.AnimatedCells().size(), 1u);
    const AnimationClip* flicker = tiles.Cell(1, 1).animation;
    ASSERT_NE(flicker, nullptr);
    // A clip has one fixed rate, so uneven durations become repeated frames: in steps of 100 ms,
    // tile 4 takes one frame and tile 5 takes three, four in all at 10 frames a second.
    ASSERT_EQ(flicker->frames.size(), 4u) << "100 ms of tile 4, then 300 ms of tile 5";
    EXPECT_EQ(flicker->fps, 10);
    // Frame 1 is tile 5, at column 1, row 1 of the four-column sheet. Each step is 16 pixels plus
    // 2 of spacing, so both coordinates are 1 + 18 = 19.
    EXPECT_EQ(flicker->frames[1]->rect, (PixelRect{19, 19, 16, 16})) << "margin and spacing";
    // Gid 3 is tile 2, in column 2 of the sheet's top row: 1 + 2 x 18 = 37. The cell's flips leave
    // the sprite's rectangle as it is.
    EXPECT_EQ(drawn.world[1].tiles->Cell(3, 2).sprite->rect, (PixelRect{37, 1, 16, 16}));
}

TEST_F(TiledSceneTest, TileCollisionBecomesMergedStaticBoxes) {
    content.Write("maps/town.tmx", Map(kTown));
    StartWith(R"({"objects": [{"name": "World", "map": "maps/town.tmx"}]})");
    SceneObject* walls = engine->Find("World")->FindChild("Walls");
    auto* area = walls->GetComponent<BoxListArea>();
    ASSERT_NE(area, nullptr);
    // Walls must block, not just report an overlap.
    EXPECT_FALSE(area->trigger);
    // The search covers the parents too, because a body higher up would make the boxes move with
    // it.
    EXPECT_EQ(walls->GetComponentInParent<PhysicsBody>(), nullptr) << "static";
    // Four wall tiles as one box; the quarter block as it is, and flipped into the top right.
    std::vector<Rect> expected = {{3, -2, 0.5f, 0.5f}, {3.5f, -2.5f, 0.5f, 0.5f}, {0, -2, 2, 2}};
    EXPECT_EQ(area->boxes, expected);
    // Ground uses tiles 0 and 4, which have no shapes, so no empty area is added to it.
    EXPECT_EQ(engine->Find("World")->FindChild("Ground")->GetComponent<BoxListArea>(), nullptr);
}

TEST_F(TiledSceneTest, BoundsCompressToTheCellsInUse) {
    // An infinite map stores its cells in chunks that may start at negative positions. The first
    // covers columns -2 to -1 and rows -1 to 0, the second columns 2 to 3 and rows 1 to 2.
    content.Write("maps/cave.tmx", R"(<map orientation="orthogonal" width="4" height="4"
        tilewidth="32" tileheight="32" infinite="1">)" +
                                       std::string(kTileset) +
                                       R"(<layer id="1" name="Rock" width="4" height="4">
         <data encoding="csv"><chunk x="-2" y="-1" width="2" height="2">0,0, 0,1</chunk>
         <chunk x="2" y="1" width="2" height="2">1,0, 0,0</chunk></data></layer></map>)");
    StartWith(R"({"objects": [{"name": "Cave", "map": "maps/cave.tmx"}]})");
    auto* rock = engine->Find("Cave")->FindChild("Rock")->GetComponent<TileMap>();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->cellSize, Vec2(2, 2)) << "32-pixel tiles are two units";
    // Column -2 at two units a cell is x -4, and row -1 lies one cell above the map's corner, so y
    // is +2.
    EXPECT_EQ(rock->origin, Vec2(-4, 2)) << "the chunks start at column -2, row -1";
    // The grid spans both chunks and the gap between them: columns -2 to 3 are six, rows -1 to 2
    // are four.
    EXPECT_EQ(rock->columns, 6);
    EXPECT_EQ(rock->rows, 4);
    // Six columns of two units run from -4 to 8, and four rows run down from 2 to -6.
    EXPECT_EQ(rock->CellBoundsMin(), Vec2(-4, -6)) << "the whole grid before compressing";
    EXPECT_EQ(rock->CellBoundsMax(), Vec2(8, 2));
    rock->CompressBounds();
    // Used: column -1 row 0 and column 2 row 1.
    EXPECT_EQ(rock->CellBoundsMin(), Vec2(-2, -4));
    // Columns -1 to 2 reach from x -2 to 6, and rows 0 to 1 reach from y 0 down to -4.
    EXPECT_EQ(rock->CellBoundsMax(), Vec2(6, 0));
    // Replaces the grid with two empty cells, the case in which there is no used cell to fit the
    // bounds to.
    rock->SetCells(2, 1, std::vector<TileMapCell>(2));
    rock->CompressBounds();
    EXPECT_EQ(rock->CellBoundsMin(), rock->CellBoundsMax()) << "nothing in use";
}

TEST_F(TiledSceneTest, GridsKeepEveryCellsTileAndFlips) {
    // Every flag in turn, the hexagonal turn too, in a grid and in chunks of odd widths.
    const uint32_t raw[] = {2, 0x10000002, 0xC0000003, 0x60000001, 0, 0xB0000001};
    // Joins the cells from first up to but not including last, so csv(0, 3) and csv(3, 6) split
    // the list with no cell lost or repeated.
    auto csv = [&raw](size_t first, size_t last) {
        std::string text;
        for (size_t i = first; i < last; ++i)
            text += (i > first ? "," : "") + std::to_string(raw[i]);
        return text;
    };
    std::vector<TileMapCell> expected;
    // Takes the gids apart by hand instead of calling TileMapCell::Decode, so that the loader is
    // checked against separate arithmetic. Shifts bind tighter than &, so gid >> 31 & 1 is the top
    // bit.
    for (uint32_t gid : raw)
        expected.push_back(
            {gid & 0x0FFFFFFF, gid >> 31 & 1, gid >> 30 & 1, gid >> 29 & 1, gid >> 28 & 1});
    struct Case {
        const char* what;
        std::string map;
        int columns;
    };
    // Both cases hold the same six cells in the same row by row order, as 3 x 2 and as 6 x 1, so
    // one expected list serves for both. The odd width of three makes rows and chunks end at an
    // odd cell.
    const Case cases[] = {
        {"a grid of three columns",
         R"(<map orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="16">)" +
             std::string(kTileset) +
             R"(<layer id="1" name="Rock" width="3" height="2"><data encoding="csv">)" + csv(0, 6) +
             "</data></layer></map>",
         3},
        {"two chunks of three columns side by side",
         R"(<map orientation="orthogonal" width="6" height="1" tilewidth="16" tileheight="16"
             infinite="1">)" +
             std::string(kTileset) +
             R"(<layer id="1" name="Rock" width="6" height="1"><data encoding="csv">
             <chunk x="0" y="0" width="3" height="1">)" +
             csv(0, 3) + R"(</chunk><chunk x="3" y="0" width="3" height="1">)" + csv(3, 6) +
             "</chunk></data></layer></map>",
         6},
    };
    for (const Case& c : cases) {
        // Must come before the map file is replaced and the next engine starts.
        engine.reset();  // one engine at a time
        content.Write("maps/rock.tmx", c.map);
        StartWith(R"({"objects": [{"name": "Cave", "map": "maps/rock.tmx"}]})");
        auto* rock = engine->Find("Cave")->FindChild("Rock")->GetComponent<TileMap>();
        ASSERT_NE(rock, nullptr) << c.what;
        EXPECT_EQ(rock->columns, c.columns) << c.what;
        EXPECT_EQ(rock->Cells(), expected) << c.what;
    }
}

TEST_F(TiledSceneTest, TileMapsShareTheirLayersCellsUntilOneIsWritten) {
    content.Write("maps/town.tmx", Map(kTown));
    StartWith(R"({"objects": [{"name": "One", "map": "maps/town.tmx"},
        {"name": "Two", "map": "maps/town.tmx"}]})");
    std::vector<std::string> faults;
    // Gives the map that the two scene objects were built from. The pointer comparisons below
    // depend on that, since an equal map loaded a second time would have its cells elsewhere.
    const MapAsset* asset = MapAsset::Find(engine->Content(), "maps/town.tmx", faults);
    ASSERT_NE(asset, nullptr) << ::testing::PrintToString(faults);
    // A reference on purpose: its data() is the address to compare with. The copy on the next line
    // keeps the values, to show later that no write reached the asset.
    const std::vector<TileMapCell>& layer = asset->map.layers[1].cells;
    const std::vector<TileMapCell> loaded = layer;
    auto walls = [this](const char* root) {
        return engine->Find(root)->FindChild("Walls")->GetComponent<TileMap>();
    };
    TileMap* one = walls("One");
    TileMap* two = walls("Two");
    // Compares addresses, not values, because equal cells would not show whether they are shared.
    EXPECT_EQ(one->Cells().data(), layer.data()) << "the asset's cells, not a copy";
    EXPECT_EQ(two->Cells().data(), layer.data());
    SceneObject* copied = engine->Copy(*engine->Find("One"), nullptr, false);
    TileMap* copy = copied->FindChild("Walls")->GetComponent<TileMap>();
    EXPECT_EQ(copy->Cells().data(), layer.data()) << "a copied tile map shares them too";

    // The revision tells whether the cells have changed, so it must stay the same for a write that
    // changes nothing and differ after a real one.
    uint64_t revision = one->Revision();
    one->SetCell(1, 0, one->CellAt(1, 0));
    EXPECT_EQ(one->Cells().data(), layer.data()) << "writing the cell it holds copies nothing";
    EXPECT_EQ(one->Revision(), revision);
    // Gid 4 without flags, which differs from the wall that cell 1, 0 holds, so this write has to
    // separate the map from the shared cells.
    const TileMapCell chest = TileMapCell::Decode(4);
    one->SetCell(1, 0, chest);
    EXPECT_EQ(one->CellAt(1, 0), chest);
    EXPECT_NE(one->Revision(), revision);
    EXPECT_EQ(layer, loaded) << "the asset keeps its cells";
    EXPECT_EQ(two->Cells(), loaded) << "and so does another map made from the layer";
    EXPECT_EQ(copy->Cells(), loaded);
    std::vector<TileMapCell> expected = loaded;
    // Cells are stored row by row, so column 1 of row 0 is index 1.
    expected[1] = chest;
    EXPECT_EQ(one->Cells(), expected) << "only the cell written changes";

    // After the first real write the map has cells of its own, and another write must not copy the
    // whole grid again.
    const TileMapCell* own = one->Cells().data();
    one->SetCell(0, 0, chest);
    EXPECT_EQ(one->Cells().data(), own) << "its own cells are written in place";
    // The copy still shares the layer's cells at this point, so its first write must leave the
    // other map alone as well.
    copy->SetCell(0, 0, chest);
    EXPECT_EQ(copy->CellAt(0, 0), chest);
    EXPECT_EQ(two->Cells(), loaded);
}

TEST_F(TiledSceneTest, SceneFilesWriteTileMapCellsAsTiledGids) {
    // A wall, a chest flipped both ways and a turned hexagonal tile, whose turn is left out.
    StartWith(R"({"objects": [{"name": "Floor", "components": [{"class": "TileMap",
        "columns": 3, "rows": 1, "cells": [2, 3221225475, 268435458]}]}]})");
    SceneObject* floor = engine->Find("Floor");
    auto* tiles = floor->GetComponent<TileMap>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->CellAt(1, 0), TileMapCell::Decode(0xC0000003));
    EXPECT_EQ(tiles->CellAt(2, 0), TileMapCell::Decode(2));
    const FieldInfo* cells = ComponentClasses::Find("TileMap")->FindField("cells");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->typeName(), "list of tile gid");
    const Value written = cells->get(tiles);
    // The list is not the one read: the third entry comes back as 2 because the turn was dropped
    // on reading. The second is larger than a 32-bit int can hold, hence int64_t.
    EXPECT_EQ(written, Value(Value::List{2, int64_t(3221225475), 2}));

    ValueContext context;
    // The bad entry stands in the middle, after a good one, so a setter that wrote cells while
    // still reading the list would be caught by the check that follows.
    EXPECT_FALSE(cells->set(tiles, Value::List{1, -1, 1}, context));
    EXPECT_TRUE(context.Failed());
    EXPECT_EQ(cells->get(tiles), written) << "a list with a bad gid leaves the cells as they were";

    auto* copy = engine->Copy(*floor, nullptr, false)->GetComponent<TileMap>();
    EXPECT_EQ(copy->Cells().data(), tiles->Cells().data());
    // An empty cell is written to the scene as gid 0.
    copy->SetCell(0, 0, {});
    EXPECT_EQ(cells->get(tiles), written) << "the copy's write is its own";
    EXPECT_EQ(cells->get(copy), Value(Value::List{0, int64_t(3221225475), 2}));
}

TEST_F(TiledSceneTest, ObjectsBecomeTemplateInstancesWithTheirProperties) {
    content.Write("maps/town.tmx", Map(kTown));
    // The Watcher's reference is a path down through the group and the object layer, so it can be
    // found only once the map's objects exist.
    StartWith(R"({"objects": [{"name": "World", "map": "maps/town.tmx", "position": [10, 5]},
        {"name": "Watcher", "components": [{"class": "Recorder",
         "other": "World/Things/Objects/Box", "peer": ""}]}]})");
    SceneObject* objects = engine->Find("World")->FindChild("Things/Objects");
    ASSERT_NE(objects, nullptr);
    // Five objects are in the layer, and Note drops out. It has no properties of the Class.field
    // kind, which would make the missing template a fault.
    ASSERT_EQ(objects->Children().size(), 4u) << "the object without a template is left out";
    SceneObject* box = objects->FindChild("Box");
    SceneObject* lid = objects->FindChild("Lid");
    ASSERT_NE(box, nullptr);
    // Lid has no type, but its gid 4 is tile 3, whose type is Chest.
    ASSERT_NE(lid, nullptr) << "a tile object takes its tile's class";
    // In pixels the centre is 32 + 8 = 40 across and 16 + 16 = 32 down, which gives 2.5 and -2.
    ExpectNear(box->LocalPosition(), {2.5f, -2}, "a rectangle at its centre");
    // Sums the chain of parents: 10 + 1 + 2.5 = 13.5 and 5 + 0.5 - 2 = 3.5.
    ExpectNear(box->Position(), {13.5f, 3.5f}, "through the group's offset");
    // Tiled places a tile object by its lower left corner, not its upper left, so y 48 is already
    // the bottom and only half the width is added: 8 / 16 = 0.5 and -48 / 16 = -3.
    ExpectNear(lid->LocalPosition(), {0.5f, -3}, "a tile object at its bottom middle");
    ExpectNear(objects->FindChild("Spot")->LocalPosition(), {0.5f, -0.5f}, "a point");
    SceneObject* turned = objects->FindChild("Turned");
    // The centre lies at 16, 8 from the corner. A quarter turn clockwise moves it to -8, 16 in
    // pixels, which is -0.5, -1 in units. Tiled counts clockwise angles as positive and the engine
    // as negative, hence -90.
    ExpectNear(turned->LocalPosition(), {-0.5f, -1}, "turned clockwise about its corner");
    EXPECT_FLOAT_EQ(turned->LocalRotation(), -90);

    auto* probe = box->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_TRUE(probe->open);
    EXPECT_EQ(probe->label, "gold");
    // Tiled writes colours with alpha first, so #80ff0000 is full red with alpha 0x80, or 128 of
    // 255.
    EXPECT_EQ(probe->tint, (Color{1, 0, 0, 128 / 255.0f}));
    // Lid follows Box in the file, so the reference cannot be settled while Box itself is being
    // read.
    EXPECT_EQ(probe->target.Get(), lid) << "an object property names the object made from it";
    EXPECT_EQ(probe->loot.gold, 12);
    EXPECT_TRUE(probe->loot.rare);
    EXPECT_EQ(lid->GetComponent<Probe>()->count, 0) << "the template's own value";
    EXPECT_EQ(engine->Find("Watcher")->GetComponent<Recorder>()->other.Get(), box)
        << "scene references reach map objects by path";
}

TEST_F(TiledSceneTest, ObjectPropertiesNameInstancesWhateverOrderTheirIdsComeIn) {
    // Makes one Chest object whose only property points at another object's id.
    auto chest = [](int id, const char* name, int target) {
        return "<object id=\"" + std::to_string(id) + "\" name=\"" + name +
               "\" type=\"Chest\" x=\"0\" y=\"0\"><properties><property name=\"Probe.target\" "
               "type=\"object\" value=\"" +
               std::to_string(target) + "\"/></properties></object>";
    };
    // The ids come as 9, 3, 12 and the references form a ring, 9 to 3 to 12 to 9. Some point
    // forwards in the file and one backwards, so neither file order nor sorted ids can be taken
    // for granted.
    content.Write("maps/hall.tmx",
                  Map(R"(<objectgroup id="1" name="Objects">)" + chest(9, "Late", 3) +
                      chest(3, "Early", 12) + chest(12, "Last", 9) + "</objectgroup>"));
    StartWith(R"({"objects": [{"name": "Hall", "map": "maps/hall.tmx"}]})");
    SceneObject* objects = engine->Find("Hall")->FindChild("Objects");
    ASSERT_NE(objects, nullptr);
    const std::pair<const char*, const char*> targets[] = {
        {"Late", "Early"}, {"Early", "Last"}, {"Last", "Late"}};
    for (auto [name, target] : targets) {
        SceneObject* object = objects->FindChild(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetComponent<Probe>()->target.Get(), objects->FindChild(target))
            << name << " names " << target;
    }
}

TEST_F(TiledSceneTest, TheIslandExampleLoadsIntoAScene) {
    const std::filesystem::path examples = "/usr/share/doc/tiled/examples/rpg";
    // The map is not part of the test's own data, so a machine without the package skips the test
    // instead of failing it.
    if (!std::filesystem::exists(examples / "island.tmx"))
        GTEST_SKIP() << "the examples of Debian's tiled package are missing";
    // The name has to match the object's type, exit, in lower case.
    content.Write("templates/exit.json", R"({"components": [{"class": "Probe"}]})");
    // copy_file does not create missing folders, so this comes first.
    std::filesystem::create_directories(content.Path("maps"));
    for (const char* file : {"island.tmx", "beach_tileset.tsx", "beach_tileset.png"})
        std::filesystem::copy_file(examples / file, content.Path(std::string("maps/") + file));
    StartWith(R"({"objects": [{"name": "Island", "map": "maps/island.tmx"},
        {"name": "Eye", "components": [{"class": "Camera"}]}]})");
    SceneObject* island = engine->Find("Island");
    // Three tile layers and one object layer, which is why three draw commands are expected
    // further down.
    ASSERT_EQ(island->Children().size(), 4u);
    SceneObject* exit = island->FindChild("Objects/Exit");
    ASSERT_NE(exit, nullptr) << "the one object whose type names a template";
    EXPECT_EQ(island->FindChild("Objects")->Children().size(), 1u);
    // In pixels, 336 + 24 = 360 and 208 + 24 = 232, which are 22.5 and 14.5 units, with y pointing
    // down.
    ExpectNear(exit->Position(), {22.5f, -14.5f}, "the centre of 336, 208, 48 x 48");
    Frames(1);
    const DrawList& drawn = RenderSystem::Of(*engine).LastFrame();
    ASSERT_EQ(drawn.world.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn.world[i].order, int(i)) << "layers draw in the map's order";
        EXPECT_EQ(drawn.world[i].tiles->Columns(), 58);
    }
    const TileLayer& ground = *drawn.world[0].tiles;
    // Counts the cells that have a sprite. The ground layer has no gaps, so the count must be the
    // full 58 columns by 47 rows.
    size_t drawnCells = 0;
    for (int row = 0; row < ground.Rows(); ++row)
        for (int column = 0; column < ground.Columns(); ++column)
            drawnCells += ground.Cell(column, row).sprite != nullptr;
    EXPECT_EQ(drawnCells, 58u * 47u);
}

TEST_F(TiledSceneTest, FaultsNameTheSceneTheMapAndTheObject) {
    // Makes a map with a single object of the given class and properties. It has an id but no
    // name, so the messages call it "object 9".
    auto object = [](const std::string& type, const std::string& properties) {
        return Map(R"(<objectgroup id="4" name="Objects"><object id="9" type=")" + type +
                   R"(" x="0" y="0"><properties>)" + properties +
                   "</properties></object></objectgroup>");
    };
    // Writing a file inside it makes Shelf.json a folder, so the path exists but is no template. A
    // check that only asks whether the path exists would take it for one.
    content.Write("templates/Shelf.json/notes.txt", "a folder where a template would be");
    struct Case {
        const char* what;
        std::string map, expected;
    };
    // Each expected text is searched for inside the messages, so some cases leave out the leading
    // file name. In the reference case the 4 is the id of the object layer, while the map's only
    // object is 9. In the wrong type case the property has no type attribute, which makes it a
    // string in Tiled.
    const Case cases[] = {
        {"a broken map",
         Map(R"(<layer id="1" name="Ground" width="4" height="3"><data encoding="csv">1,1</data>
             </layer>)"),
         "scenes/Bad.json: /objects/0/map: maps/bad.tmx: layer \"Ground\" (id 1): the data has "
         "2 cells, expected width x height = 4 x 3 = 12"},
        {"an unknown field", object("Chest", R"(<property name="Probe.bogus" value="x"/>)"),
         "scenes/Bad.json: /objects/0/map/Objects/object 9/Probe.bogus: unknown field \"bogus\" "
         "of Probe"},
        {"a component the template lacks",
         object("Chest", R"(<property name="Door.open" type="bool" value="true"/>)"),
         "/objects/0/map/Objects/object 9/Door.open: \"W/Objects/Chest\" has no Door component"},
        {"a property of the wrong type",
         object("Chest", R"(<property name="Probe.count" value="three"/>)"),
         "/objects/0/map/Objects/object 9/Probe.count: expected int, got string \"three\""},
        {"a reference to an object that makes nothing",
         object("Chest", R"(<property name="Probe.target" type="object" value="4"/>)"),
         "/objects/0/map/Objects/object 9/Probe.target: object 4 of the map is not an instance "
         "of a template"},
        {"overrides without a template",
         object("Barrel", R"(<property name="Probe.count" type="int" value="1"/>)"),
         "/objects/0/map/Objects/object 9: the object has \"Class.field\" properties, but its "
         "class \"Barrel\" names no template (templates/Barrel.json)"},
        {"overrides on a class whose template path is a folder",
         object("Shelf", R"(<property name="Probe.count" type="int" value="1"/>)"),
         "/objects/0/map/Objects/object 9: the object has \"Class.field\" properties, but its "
         "class \"Shelf\" names no template (templates/Shelf.json)"},
        {"an unknown sorting layer",
         Map(R"(<layer id="1" name="Ground" width="4" height="3"><properties>
             <property name="sortingLayer" value="Sky"/></properties>
             <data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,1</data></layer>)"),
         "/objects/0/map/Ground/sortingLayer: expected a string property naming a sorting layer "
         "(Default, Background, Player or Foreground), got \"Sky\""},
        {"a missing tileset image",
         R"(<map orientation="orthogonal" width="1" height="1" tilewidth="16" tileheight="16">
             <tileset firstgid="1" name="town" tilewidth="16" tileheight="16" tilecount="1"
              columns="1"><image source="../art/gone.png" width="16" height="16"/></tileset>
             <layer id="1" name="Ground" width="1" height="1"><data encoding="csv">1</data>
             </layer></map>)",
         "maps/bad.tmx: tileset \"town\": the image \"art/gone.png\" is not in the content "
         "folder or the generated assets"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = SceneFaults(c.map);
        bool found = false;
        // Other messages may stand beside the expected one, so this looks for one match and does
        // not compare the whole list.
        for (const std::string& fault : faults)
            found = found || fault.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\" among:\n"
                           << ::testing::PrintToString(faults);
    }
}

TEST_F(TiledSceneTest, EveryObjectOfABrokenTemplateReportsIt) {
    // The JSON is well formed but names a class that is not registered, so the template fails to
    // load as a whole.
    content.Write("templates/Crate.json", R"({"components": [{"class": "Nope"}]})");
    // The good Chest object stands between the two broken ones, so reporting must go on past the
    // first fault without spilling over to its neighbour.
    std::vector<std::string> faults = SceneFaults(Map(R"(<objectgroup id="4" name="Objects">
        <object id="1" type="Crate" x="0" y="0"/><object id="2" type="Chest" x="0" y="0"/>
        <object id="3" type="Crate" x="0" y="0"/></objectgroup>)"));
    auto has = [&faults](const std::string& expected) {
        for (const std::string& fault : faults)
            if (fault.find(expected) != std::string::npos) return true;
        return false;
    };
    for (const char* id : {"1", "3"})
        EXPECT_TRUE(has(std::string("scenes/Bad.json: /objects/0/map/Objects/object ") + id +
                        "/template: template \"Crate\" is missing or broken"))
            << "object " << id << " among:\n"
            << ::testing::PrintToString(faults);
    // The cause is reported under the template's own file, in addition to the message for each
    // object that uses it.
    EXPECT_TRUE(has("templates/Crate.json: /components/0/class: unknown component class \"Nope\""))
        << ::testing::PrintToString(faults);
    EXPECT_FALSE(has("object 2/")) << "the good template's object has no fault";
}

TEST_F(TiledSceneTest, AMapComesFromTheContentFolderBeforeTheGeneratedAssets) {
    TestContent generated;
    // Has to be set before StartWith.
    assetDirs = {generated.Dir()};
    // The layer's name marks where the map came from, since it becomes the name of the child
    // object that the checks look for.
    auto layer = [](const char* name) {
        return Map(std::string(R"(<layer id="1" name=")") + name +
                   R"(" width="4" height="3"><data encoding="csv">1,1,1,1,1,1,1,1,1,1,1,1</data>
                   </layer>)");
    };
    generated.Write("maps/only.tmx", layer("Generated"));
    // The same path exists in both folders with different layers, so the child's name shows which
    // one was read.
    generated.Write("maps/both.tmx", layer("Generated"));
    content.Write("maps/both.tmx", layer("Content"));
    StartWith(R"({"objects": [{"name": "A", "map": "maps/only.tmx"},
        {"name": "B", "map": "maps/both.tmx"}]})");
    EXPECT_NE(engine->Find("A")->FindChild("Generated"), nullptr);
    EXPECT_NE(engine->Find("B")->FindChild("Content"), nullptr);
}

}  // namespace rpg::test
