/*
 * Loads small scenes written as JSON text, steps the engine a frame at a time and checks the draw
 * list that the render system keeps from the last frame. A test builds its scene from Block and
 * kCamera, runs Frames, then reads the result through Drawn, DrawnXs or DrawnAt, which tell
 * objects apart by their x position. Panel stands in for a widget and registers itself when it is
 * enabled. FakeTiles and SquareWindow are locals of the tests that register them, so those tests
 * take them out of the render system again before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/RenderSystem.h"
#include "platform/Camera.h"
#include "platform/GlobalLight.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

// Writes its label on the screen, and with `clip` wraps its children's drawings in a clip.
class Panel : public Component, public ScreenDrawer {
  public:
    std::string label;
    bool clip = false;
    // Pushes a clip that DrawScreenAfterChildren does not pop, unless `clip` is set too: the two
    // flags share one push.
    bool leaveOpen = false;

    void OnEnable() override {
        // The panel is both the component and the drawer, so it is passed once for each role.
        RenderSystem::Of(Owner().GetEngine()).AddScreenDrawer(*this, *this);
    }
    void OnDisable() override { RenderSystem::Of(Owner().GetEngine()).RemoveScreenDrawer(*this); }
    void DrawScreen(ScreenList& list) override {
        // The values are distinct so that the hierarchy test can tell each one apart in the
        // finished command. The yellow also serves the light test, where a tint of (0.5, 0.25,
        // 0.125) would visibly change it.
        list.Text(label, {10, 20, 300, 40},
                  {"Title",
                   32,
                   {1, 1, 0, 1},
                   HorizontalAlignment::Center,
                   VerticalAlignment::Bottom,
                   280});
        // Pushed after the label, so the clip holds the children's drawings but not the panel's
        // own text.
        if (clip || leaveOpen) list.PushClip({0, 0, 100, 50});
    }
    void DrawScreenAfterChildren(ScreenList& list) override {
        if (clip) list.PopClip();
    }
};

// A layer of one cell. Its origin at x -4 lets DrawnAt and DrawnXs find it among the blocks, which
// the tests place at other x values. Its tint halves red alone, so a test can see whether the tint
// was multiplied in.
class FakeTiles final : public TileLayer {
  public:
    int order = 0;
    SortingLayer Layer() const override { return SortingLayer::Default; }
    int OrderInLayer() const override { return order; }
    Color Tint() const override { return {0.5f, 1, 1, 1}; }
    int Columns() const override { return 1; }
    int Rows() const override { return 1; }
    Vec2 CellSize() const override { return {1, 1}; }
    Vec2 Origin() const override { return {-4, 3}; }
    // Gives the same member for each index, so the reference stays good as long as the layer
    // lives.
    const TileCell& Cell(int, int) const override { return cell; }
    // The cell does not change, so the revision can stay the same.
    uint64_t Revision() const override { return 1; }
    const std::vector<CellIndex>& AnimatedCells() const override { return animated; }

  private:
    TileCell cell;
    std::vector<CellIndex> animated;
};

// A target of 1000 by 500, despite its name: its aspect of 2 differs from the 16:9 of the headless
// screen, so a test can tell which of the two the camera follows.
class SquareWindow final : public RenderTarget {
  public:
    ScreenSize Size() const override { return {1000, 500}; }
    // Notes the frame number alone, which is enough to show that no frame was skipped or given
    // twice.
    void Render(const DrawList& list) override { frames.push_back(list.frame); }
    std::vector<uint64_t> frames;
};

// A block renderer record for a scene file; x names the object in the draw list.
std::string Block(int x, float y, const std::string& renderer, const std::string& object = "") {
    // `renderer` is pasted inside the component and `object` among the object's own entries, each
    // after an existing entry, so a text that isn't empty must begin with a comma. Block(1, 5, "")
    // gives an object "B1" at [1, 5.000000] with a plain "test#block" sprite.
    return R"({"name": "B)" + std::to_string(x) + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + "]" + object +
           R"(, "components": [{"class": "SpriteRenderer", "sprite": "test#block")" + renderer +
           "}]}";
}

const char* const kCamera = R"({"name": "Camera", "tag": "MainCamera",
    "components": [{"class": "Camera"}]})";

// Compares with a small tolerance because tinted colours are products of floats; colours that
// should pass through unchanged are compared exactly instead.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f &&
           std::abs(a.b - b.b) < 1e-5f && std::abs(a.a - b.a) < 1e-5f;
}

}  // namespace

class RenderSystemTest : public EngineFixture {
  protected:
    // Set in the constructor so that it is in place before a test calls Start or StartWith.
    RenderSystemTest() { assetDirs = {SourceDir() + "/tests/data/render"}; }

    // Shows what the last frame left, so a test has to run Frames after a change before it reads
    // this.
    const DrawList& Drawn() { return RenderSystem::Of(*engine).LastFrame(); }
    // Turns the draw order into a list of x positions, rounded so that a small error from a
    // transform doesn't matter.
    std::vector<int> DrawnXs() {
        std::vector<int> xs;
        for (const WorldCommand& command : Drawn().world)
            xs.push_back(int(std::lround(command.position.x)));
        return xs;
    }
    // Finds the first command at x. A miss is recorded as a failure but doesn't stop the test.
    const WorldCommand& DrawnAt(int x) {
        for (const WorldCommand& command : Drawn().world)
            if (std::lround(command.position.x) == x) return command;
        // Static, so that the returned reference outlives the call.
        static const WorldCommand none;
        ADD_FAILURE() << "nothing drawn at x " << x;
        return none;
    }
};

// Blocks 8 and 9 and the object without a sprite are there to be left out: one is inactive, one
// has its renderer disabled and one has nothing to draw.
TEST_F(RenderSystemTest, WorldDrawsByLayerThenOrderThenFromTheTopDownThenByCreation) {
    StartWith(std::string(R"({"objects": [)") + kCamera + ", " +
              Block(0, 0, R"(, "sortingLayer": "Foreground")") + ", " + Block(1, 5, "") + ", " +
              Block(2, -5, "") + ", " + Block(3, 10, R"(, "orderInLayer": 1)") + ", " +
              Block(4, 0, R"(, "sortingLayer": "Background", "orderInLayer": -3)") + ", " +
              Block(5, 2, R"(, "sortingLayer": "Player")") + ", " +
              Block(6, 2, R"(, "sortingLayer": "Player")") + ", " + Block(7, 5, "") + ", " +
              Block(8, 0, "", R"(, "active": false)") + ", " +
              Block(9, 0, R"(, "enabled": false)") +
              R"(, {"name": "Empty", "components": [{"class": "SpriteRenderer"}]}]})");
    Frames(1);
    // The Default layer comes first: 1 and 7 share y 5 and keep their creation order, 2 is lower
    // at y -5, and 3 comes last for its order of 1 although it is highest. Then follow 4 in
    // Background, whose order of -3 doesn't lift it past its layer, 5 and 6 in Player, and 0 in
    // Foreground.
    EXPECT_EQ(DrawnXs(), (std::vector<int>{1, 7, 2, 3, 4, 5, 6, 0}));

    // Block 2 rises from y -5 to 6, above 1 and 7, so it is now drawn before them. Block 6 goes
    // ahead of 5 by its lower order. The x values stay, since they name the blocks.
    engine->Find("B2")->SetPosition({2, 6});
    engine->Find("B6")->GetComponent<SpriteRenderer>()->orderInLayer = -1;
    Frames(1);
    EXPECT_EQ(DrawnXs(), (std::vector<int>{2, 1, 7, 3, 4, 6, 5, 0})) << "sorted again each frame";
}

TEST_F(RenderSystemTest, AnUnknownSortingLayerFromCodeWarnsAndKeepsTheLayer) {
    StartWith(std::string(R"({"objects": [)") + kCamera + ", " +
              Block(1, 0, R"(, "sortingLayer": "Player")") + "]}");
    auto* renderer = engine->Find("B1")->GetComponent<SpriteRenderer>();
    renderer->SetSortingLayer("Sky");
    EXPECT_EQ(renderer->sortingLayer, SortingLayer::Player);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Unknown sorting layer \"Sky\""));
    // A known name still takes effect after a refused one.
    renderer->SetSortingLayer("Foreground");
    EXPECT_EQ(renderer->sortingLayer, SortingLayer::Foreground);
}

TEST_F(RenderSystemTest, FlipsMirroringColourAndTransformAreCarried) {
    // A negative scale turns into a flip and the command carries the scale's absolute value. A
    // flip and a mirroring on the same axis cancel out: flipX with a scale of -1 gives no flip and
    // a scale of 1.
    const struct {
        const char* what;
        std::string renderer;
        std::string object;
        bool flipX, flipY;
        Vec2 scale;
    } cases[] = {
        {"plain", "", "", false, false, {1, 1}},
        {"flipped", R"(, "flipX": true, "flipY": true)", "", true, true, {1, 1}},
        {"mirrored by scale", "", R"(, "scale": [-2, 1, 1])", true, false, {2, 1}},
        {"flipped and mirrored",
         R"(, "flipX": true)",
         R"(, "scale": [-1, 1, 1])",
         false,
         false,
         {1, 1}},
        {"upside down by scale", "", R"(, "scale": [1, -3, 1])", false, true, {1, 3}},
    };
    // Each case is placed at x equal to its index, 0 to 4, and the child below lands at x 9, so
    // the lookups by x can't mix them up.
    std::string scene = std::string(R"({"objects": [)") + kCamera;
    for (size_t i = 0; i < std::size(cases); ++i)
        scene += ", " + Block(int(i), 0, cases[i].renderer, cases[i].object);
    scene += R"(, {"name": "Parent", "position": [10, 4], "rotation": 90, "children": [)" +
             Block(2, 1, R"(, "color": [0.5, 0.25, 1, 0.5])") + "]}]}";
    StartWith(scene);
    Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const WorldCommand& command = DrawnAt(int(i));
        EXPECT_EQ(command.flipX, cases[i].flipX) << cases[i].what;
        EXPECT_EQ(command.flipY, cases[i].flipY) << cases[i].what;
        EXPECT_EQ(command.scale, cases[i].scale) << cases[i].what;
        EXPECT_EQ(command.sprite, Assets::Find<Sprite>("test#block"));
    }
    const WorldCommand& child = DrawnAt(9);  // parent (10, 4) turned 90 degrees: (2, 1) -> (-1, 2)
    // The parent's 4 plus the turned offset of 2 gives 6. The x needs no check of its own, since
    // DrawnAt(9) found the child at 10 - 1.
    EXPECT_NEAR(child.position.y, 6, 1e-4);
    EXPECT_NEAR(child.rotation, 90, 1e-4);
    EXPECT_EQ(child.color, (Color{0.5f, 0.25f, 1, 0.5f}));
}

TEST_F(RenderSystemTest, TheLightTintsTheWorldButNotTheScreen) {
    StartWith(std::string(R"({"objects": [)") + kCamera + ", " +
              Block(1, 0, R"(, "color": [1, 1, 1, 0.5])") +
              R"(, {"name": "Sun", "components": [{"class": "GlobalLight", "intensity": 0.5,
                                                   "color": [1, 0.5, 0.25, 1]}]}]})");
    SceneObject* canvas = engine->CreateObject("Canvas");
    canvas->AddComponent<Panel>()->label = "hud";
    FakeTiles tiles;
    RenderSystem::Of(*engine).AddTileLayer(tiles);
    Frames(1);
    // The intensity of 0.5 scales red, green and blue of the light's colour (1, 0.5, 0.25) but
    // leaves alpha at 1.
    EXPECT_TRUE(Near(Drawn().light, {0.5f, 0.25f, 0.125f, 1}));
    // The sprite is white with alpha 0.5, so it shows the light's colour and keeps its own alpha.
    EXPECT_TRUE(Near(DrawnAt(1).color, {0.5f, 0.25f, 0.125f, 0.5f}));
    // Red is 0.5 from the tint times 0.5 from the light; green and blue come from the light alone.
    EXPECT_TRUE(Near(DrawnAt(-4).color, {0.25f, 0.25f, 0.125f, 1})) << "the tile layer's tint too";
    ASSERT_EQ(Drawn().screen.Commands().size(), 1u);
    EXPECT_EQ(Drawn().screen.Commands()[0].color, (Color{1, 1, 0, 1})) << "widgets are not tinted";

    auto* sun = engine->Find("Sun")->GetComponent<GlobalLight>();
    sun->intensity = -2;
    Frames(1);
    EXPECT_TRUE(Near(DrawnAt(1).color, {0, 0, 0, 0.5f})) << "below 0 is dark, not inverted";
    sun->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(DrawnAt(1).color, (Color{1, 1, 1, 0.5f})) << "no light, no tint";
    // The layer is a local and the engine belongs to the fixture, which outlives it, so the render
    // system must let go of it here.
    RenderSystem::Of(*engine).RemoveTileLayer(tiles);
}

TEST_F(RenderSystemTest, TheMainCameraIsTheFirstActiveTaggedOneElseTheFirstActive) {
    // Camera A comes first in each scene, so a result of B can only come from its tag.
    const struct {
        const char* what;
        std::string cameras;
        const char* expected;  // "" for none
    } cases[] = {
        {"tagged wins", R"({"name": "A", "components": [{"class": "Camera"}]},
                           {"name": "B", "tag": "MainCamera", "components": [{"class": "Camera"}]})",
         "B"},
        {"first tagged", R"({"name": "A", "tag": "MainCamera", "components": [{"class": "Camera"}]},
                            {"name": "B", "tag": "MainCamera", "components": [{"class": "Camera"}]})",
         "A"},
        {"tagged but inactive", R"({"name": "A", "components": [{"class": "Camera"}]},
            {"name": "B", "tag": "MainCamera", "active": false, "components": [{"class": "Camera"}]})",
         "A"},
        {"tagged but disabled", R"({"name": "A", "components": [{"class": "Camera"}]},
            {"name": "B", "tag": "MainCamera", "components": [{"class": "Camera", "enabled": false}]})",
         "A"},
        {"none", R"({"name": "A", "active": false, "components": [{"class": "Camera"}]})", ""},
    };
    for (const auto& c : cases) {
        // Drops the engine of the case before, so that each case starts with its own cameras only.
        engine.reset();
        StartWith(R"({"objects": [)" + c.cameras + ", " + Block(1, 0, "") + "]}");
        Frames(1);
        Camera* main = Camera::Main();
        EXPECT_EQ(main ? main->Owner().Name() : "", c.expected) << c.what;
        EXPECT_EQ(Drawn().camera.present, main != nullptr) << c.what;
        // The block is in the scene each time, so an empty world comes from the lack of a camera.
        EXPECT_EQ(Drawn().world.size(), main ? 1u : 0u) << c.what << ": no camera, no world";
    }
}

TEST_F(RenderSystemTest, TheViewFollowsTheCameraAndItsViewport) {
    StartWith(R"({"objects": [{"name": "Camera", "position": [3, 4, -10], "components": [
        {"class": "Camera", "halfHeight": 4, "viewport": [0.25, 0, 0.5, 1],
         "backgroundColor": [0.1, 0.2, 0.3, 1]}]}]})");
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // This is the aspect of the whole screen, 1280 by 720; the viewport counts only in the view
    // made for a frame.
    EXPECT_FLOAT_EQ(camera->Aspect(), 16.0f / 9.0f) << "the headless screen";
    Frames(1);
    const CameraView& view = Drawn().camera;
    EXPECT_EQ(view.position, (Vec2{3, 4}));
    EXPECT_EQ(view.halfHeight, 4);
    EXPECT_EQ(view.viewport, (Rect{0.25f, 0, 0.5f, 1}));
    // 16/9 times the viewport's width of 0.5, divided by its height of 1. Half the width is then
    // the half height of 4 times 8/9, which is 32/9.
    EXPECT_FLOAT_EQ(view.aspect, 8.0f / 9.0f) << "the viewport's half of the screen";
    EXPECT_FLOAT_EQ(view.HalfWidth(), 32.0f / 9.0f);
    EXPECT_EQ(view.background, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(Drawn().screenWidth, 1280);
    EXPECT_EQ(Drawn().screenHeight, 720);

    camera->Owner().SetPosition({-1, 2, -10});
    // Spans x from -0.5 to 0.5 and y from 0.5 to 1.5. Cut to the screen's 0 to 1, it leaves half
    // the width and half the height.
    camera->viewport = {-0.5f, 0.5f, 1, 1};
    Frames(1);
    EXPECT_EQ(Drawn().camera.position, (Vec2{-1, 2}));
    EXPECT_EQ(Drawn().camera.viewport, (Rect{0, 0.5f, 0.5f, 0.5f})) << "kept on the screen";
    // With a width of 0 the viewport has no usable aspect, so the view falls back to that of the
    // whole screen.
    camera->viewport = {0, 0, 0, 1};
    Frames(1);
    EXPECT_FLOAT_EQ(Drawn().camera.aspect, 16.0f / 9.0f) << "an empty viewport divides nothing";
}

TEST_F(RenderSystemTest, ATargetGetsEachFrameAndSetsTheAspect) {
    StartWith(std::string(R"({"objects": [)") + kCamera + "]}");
    SquareWindow window;
    RenderSystem::Of(*engine).SetTarget(&window);
    Frames(2);
    EXPECT_EQ(window.frames, (std::vector<uint64_t>{1, 2}));
    EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), 2);
    EXPECT_FLOAT_EQ(Drawn().camera.aspect, 2);
    EXPECT_EQ(Drawn().screenWidth, 1000);
    // The window is a local that goes away before the fixture's engine does.
    RenderSystem::Of(*engine).SetTarget(nullptr);
}

TEST_F(RenderSystemTest, ScreenDrawersDrawInHierarchyOrderAroundTheirChildren) {
    Start();
    // Names the object and its text alike, so the drawn labels show which object drew.
    auto panel = [this](const char* label, SceneObject* parent) {
        SceneObject* object = engine->CreateObject(label, parent);
        object->AddComponent<Panel>()->label = label;
        return object;
    };
    SceneObject* list = panel("list", nullptr);
    list->GetComponent<Panel>()->clip = true;
    SceneObject* row = panel("row", list);
    panel("icon", row);
    SceneObject* hidden = panel("hidden", list);
    hidden->SetActive(false);
    panel("footer", list);
    SceneObject* overlay = panel("overlay", nullptr);
    row->SetSiblingIndex(1);  // after "hidden" and before "footer": order follows the hierarchy
    // Runs one more frame, then writes its commands as a flat list with "[" and "]" for a clip's
    // start and end. Each call therefore shows the hierarchy as it stands at that moment.
    auto seen = [this] {
        Frames(1);
        const ScreenList& screen = Drawn().screen;
        std::vector<std::string> labels;
        for (const ScreenCommand& command : screen.Commands()) {
            switch (command.kind) {
                case ScreenCommand::Kind::Text:
                    labels.emplace_back(screen.TextOf(command));
                    break;
                case ScreenCommand::Kind::PushClip:
                    labels.emplace_back("[");
                    break;
                case ScreenCommand::Kind::PopClip:
                    labels.emplace_back("]");
                    break;
                default:
                    // A command of another kind shows up as a difference in the compared list
                    // instead of being passed over.
                    labels.emplace_back("?");
            }
        }
        return labels;
    };
    EXPECT_EQ(seen(),
              (std::vector<std::string>{"list", "[", "row", "icon", "footer", "]", "overlay"}));
    const ScreenList& screen = Drawn().screen;
    // The first command is the label of "list", so these checks follow the values of
    // Panel::DrawScreen through to the finished frame.
    const ScreenCommand& text = screen.Commands()[0];
    EXPECT_EQ(screen.FontOf(text), "Title");
    EXPECT_EQ(text.fontSize, 32);
    EXPECT_EQ(text.rect, (Rect{10, 20, 300, 40}));
    EXPECT_EQ(text.horizontal, HorizontalAlignment::Center);
    EXPECT_EQ(text.vertical, VerticalAlignment::Bottom);
    EXPECT_EQ(text.wrapWidth, 280);

    // Between frames the hierarchy changes; the walk follows.
    const struct {
        // The steps build on one another: each starts from the hierarchy that the step before
        // left, so their order matters.
        const char* what;
        std::function<void()> change;
        std::vector<std::string> seen;
    } steps[] = {
        {"a child moved last",
         [&] { row->SetSiblingIndex(2); },
         {"list", "[", "footer", "row", "icon", "]", "overlay"}},
        {"a child shown",
         [&] { hidden->SetActive(true); },
         {"list", "[", "hidden", "footer", "row", "icon", "]", "overlay"}},
        {"a parent hidden", [&] { list->SetActive(false); }, {"overlay"}},
        {"a new parent",
         [&] {
             // The list was hidden by the step before and must be shown again, or the overlay
             // would vanish with its new parent. As the last child of "row" it is drawn after
             // "icon" and inside the list's clip.
             list->SetActive(true);
             overlay->SetParent(row);
         },
         {"list", "[", "hidden", "footer", "row", "icon", "overlay", "]"}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(seen(), step.seen) << step.what;
    }
}

TEST_F(RenderSystemTest, AClipLeftOpenIsClosedWithOneWarning) {
    Start();
    engine->CreateObject("Leaky")->AddComponent<Panel>()->leaveOpen = true;
    // Three frames leave the clip open three times, yet the log must hold a single warning.
    Frames(3);
    const auto& commands = Drawn().screen.Commands();
    // The label, the push and the pop that was added to close it. The label is empty here and
    // still makes a command.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands.back().kind, ScreenCommand::Kind::PopClip);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u) << Faults();
}

TEST_F(RenderSystemTest, TileLayersDrawBeforeSpritesOfTheirOrderUntilRemoved) {
    StartWith(std::string(R"({"objects": [)") + kCamera + ", " + Block(1, 0, "") + ", " +
              Block(2, 0, R"(, "orderInLayer": -1)") + "]}");
    FakeTiles tiles;
    RenderSystem::Of(*engine).AddTileLayer(tiles);
    Frames(1);
    // Block 2 goes first for its order of -1. The layer and block 1 share the Default layer and
    // order 0, and there the tiles come first.
    EXPECT_EQ(DrawnXs(), (std::vector<int>{2, -4, 1}));
    const WorldCommand& command = Drawn().world[1];
    EXPECT_EQ(command.kind, WorldCommand::Kind::TileLayer);
    EXPECT_EQ(command.tiles, &tiles);
    EXPECT_EQ(command.position, (Vec2{-4, 3})) << "the layer's origin";
    RenderSystem::Of(*engine).RemoveTileLayer(tiles);
    // No frame has run since the removal. The command stays in its place and loses only its
    // pointer, so a reader of the last frame can't reach a layer that is gone.
    EXPECT_EQ(Drawn().world[1].tiles, nullptr) << "the kept list forgets a removed layer";
    Frames(1);
    EXPECT_EQ(DrawnXs(), (std::vector<int>{2, 1}));
}

}  // namespace rpg::test
