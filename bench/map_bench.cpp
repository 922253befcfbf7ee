// Loading a 100 x 100 map of three tile layers and 200 template objects into a scene (and the
// frame step that makes its physics bodies), against reading the same file, parsing it with
// pugixml, decoding its layers and making the same Box2D bodies by hand.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/Interleaved.h"

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/tiled/MapLoader.h"
#include "engine/tiled/TileCollision.h"
#include "engine/tiled/TileData.h"

namespace rpg {

namespace {

namespace fs = std::filesystem;

constexpr int kSize = 100;
constexpr int kObjects = 200;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Csv(int (*gid)(int column, int row)) {
    std::string csv;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            csv += std::to_string(gid(column, row)) + (row + column < 2 * kSize - 2 ? "," : "");
    return csv;
}

// A content folder with the map, its tileset image, the crate template and the scene.
class BenchContent {
  public:
    BenchContent()
        : root(fs::temp_directory_path() / ("rpg-map-bench-" + std::to_string(getpid()))) {
        fs::remove_all(root);
        std::string map = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="100" height="100"
     tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="bench" tilewidth="16" tileheight="16" tilecount="8" columns="4">
  <image source="../art/bench.png" width="64" height="32"/>
  <tile id="1"><objectgroup><object id="1" x="0" y="0" width="16" height="16"/></objectgroup>
  </tile>
 </tileset>
 <layer id="1" name="Ground" width="100" height="100"><data encoding="csv">)" +
                          Csv([](int c, int r) { return 1 + (c * 7 + r * 3) % 2 * 2; }) +
                          R"(</data></layer>
 <layer id="2" name="Walls" width="100" height="100"><data encoding="csv">)" +
                          Csv([](int c, int r) {
                              bool border = c == 0 || r == 0 || c == kSize - 1 || r == kSize - 1;
                              return border || (c % 10 == 5 && r % 10 < 4) ? 2 : 0;
                          }) +
                          R"(</data></layer>
 <layer id="3" name="Decor" width="100" height="100"><data encoding="csv">)" +
                          Csv([](int c, int r) { return (c * 13 + r * 7) % 11 == 0 ? 4 : 0; }) +
                          R"(</data></layer>
 <objectgroup id="4" name="Crates">
)";
        for (int i = 0; i < kObjects; ++i)
            map += "  <object id=\"" + std::to_string(i + 1) + "\" name=\"Crate" +
                   std::to_string(i) + "\" type=\"Crate\" x=\"" + std::to_string(32 + i % 20 * 72) +
                   "\" y=\"" + std::to_string(32 + i / 20 * 150) +
                   "\" width=\"16\" height=\"16\"><properties><property name=\"PhysicsBody.mass\" "
                   "type=\"float\" value=\"" +
                   std::to_string(1 + i % 3) + "\"/></properties></object>\n";
        map += " </objectgroup>\n</map>\n";
        Write(MapFile(), map);
        Write(root / "art/bench.png", "an image the headless run never reads");
        Write(root / "templates/Crate.json", R"({"components": [
            {"class": "PhysicsBody", "linearDamping": 5}, {"class": "BoxArea"}]})");
        Write(root / "scenes/Bench.json",
              R"({"objects": [{"name": "World", "map": "maps/bench.tmx"}]})");
    }
    ~BenchContent() { fs::remove_all(root); }

    std::string Dir() const { return root.string(); }
    std::string MapFile() const { return (root / "maps/bench.tmx").string(); }

  private:
    fs::path root;
};

// Each turn frees what it made, and by default the heap hands large free blocks back to the
// kernel, so that the next turn's first touch of them is a page fault: whichever side happens to
// allocate first would be charged for the other's teardown. A heap that keeps its memory measures
// the code alone.
[[maybe_unused]] const bool steadyHeap = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();

const BenchContent& Content() {
    static const BenchContent content;
    return content;
}

// The scene load through the engine. Making the engine and taking it down are left out.
class EngineLoad {
  public:
    EngineLoad() { Prepare(); }
    void Prepare() {
        engine.reset();
        EngineSettings settings;
        settings.contentDir = Content().Dir();
        engine = std::make_unique<Engine>(std::move(settings));
    }
    bool Run() {
        bool loaded = engine->LoadScene("Bench");
        engine->RunFrame(engine->FixedDelta());  // the step that makes the bodies
        return loaded;
    }

  private:
    LogCapture quiet;
    std::unique_ptr<Engine> engine;
};

void MapIntoScene(benchmark::State& state) {
    EngineLoad load;
    for (auto _ : state) {
        bool loaded = load.Run();
        state.PauseTiming();
        if (!loaded) state.SkipWithError("the bench scene does not load");
        load.Prepare();
        state.ResumeTiming();
    }
}

// The boxes the map's wall layer merges into, found once outside the timing.
std::vector<Rect> WallBoxes() {
    tiled::TiledMap map;
    std::vector<std::string> faults;
    tiled::LoadMap(Content().MapFile(), map, faults);
    return map.layers.size() > 1 ? tiled::CollisionBoxes(map, map.layers[1], 16)
                                 : std::vector<Rect>();
}

// Reading, parsing and decoding the file and making the bodies with Box2D alone.
void BareLoad(const std::vector<Rect>& walls) {
    std::string text;
    tiled::ReadFromDisk(Content().MapFile(), text);
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    pugi::xml_node map = document.child("map");
    std::vector<tiled::Cell> cells;
    std::string error;
    for (pugi::xml_node layer : map.children("layer"))
        tiled::DecodeTileText(layer.child("data").child_value(), "csv", "", kSize * kSize, cells,
                              error);
    b2World world(b2Vec2(0, 0));
    b2BodyDef wallDef;
    b2Body* ground = world.CreateBody(&wallDef);
    for (const Rect& box : walls) {
        b2PolygonShape shape;
        shape.SetAsBox(box.width / 2, box.height / 2,
                       b2Vec2(box.x + box.width / 2, box.y + box.height / 2), 0);
        ground->CreateFixture(&shape, 0);
    }
    for (pugi::xml_node object : map.child("objectgroup").children("object")) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.linearDamping = 5;
        def.position.Set((object.attribute("x").as_float() + 8) / 16,
                         -(object.attribute("y").as_float() + 8) / 16);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&shape, 1);
    }
    world.Step(0.02f, 8, 3);
    benchmark::DoNotOptimize(world.GetBodyCount());
}

void BareParseAndBodies(benchmark::State& state) {
    const std::vector<Rect> walls = WallBoxes();
    if (walls.empty()) state.SkipWithError("the bench map has no walls");
    for (auto _ : state)
        BareLoad(walls);
}

// Both in turn, so that a busy machine slows them alike; "ratio" is the engine's time over the
// bare load's (target: at most 1.5).
void MapOverBare(benchmark::State& state) {
    const std::vector<Rect> walls = WallBoxes();
    if (walls.empty()) state.SkipWithError("the bench map has no walls");
    EngineLoad load;
    bool loaded = true;
    bench::Interleaved(
        state, [&] { loaded = load.Run() && loaded; }, [&walls] { BareLoad(walls); },
        [&load] { load.Prepare(); });
    if (!loaded) state.SkipWithError("the bench scene does not load");
}

}  // namespace

BENCHMARK(BareParseAndBodies)->Unit(benchmark::kMillisecond);
BENCHMARK(MapIntoScene)->Unit(benchmark::kMillisecond);
BENCHMARK(MapOverBare)->Unit(benchmark::kMillisecond);

}  // namespace rpg

BENCHMARK_MAIN();
