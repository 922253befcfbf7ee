#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/ContentWatcher.h"
#include "engine/render/RenderSystem.h"
#include "platform/Objects.h"
#include "platform/Physics.h"
#include "platform/TileMap.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// An arrival point: when its scene starts it puts the object named "Hero" on itself.
class Arrival : public Component {
  public:
    void OnStart() override {
        if (SceneObject* hero = Objects::Find("Hero")) hero->SetPosition(Owner().Position());
    }
    static void Describe(ClassBuilder<Arrival>&) {}
};

}  // namespace rpg::test

namespace rpg {
using test::Arrival;
RPG_COMPONENT(Arrival);
}  // namespace rpg

namespace rpg::test {
namespace {

namespace fs = std::filesystem;

const char* const kTileset = R"(<tileset name="room" tilewidth="16" tileheight="16"
  tilecount="4" columns="2"><image source="../art/room.png" width="32" height="32"/>%s</tileset>)";
const char* const kWall = R"(<tile id="0"><objectgroup><object id="1" x="0" y="0" width="16"
  height="16"/></objectgroup></tile>)";

std::string Tileset(const std::string& tiles) {
    std::string text = kTileset;
    return text.replace(text.find("%s"), 2, tiles);
}

std::string Map(const std::string& cells) {
    return R"(<map orientation="orthogonal" width="2" height="1" tilewidth="16" tileheight="16">
  <tileset firstgid="1" source="room.tsx"/>
  <layer id="1" name="Walls" width="2" height="1"><data encoding="csv">)" +
           cells + "</data></layer></map>";
}

// The scene of a Sign template's instance, a map with a tileset of its own file, and an arrival
// point; a kept Hero stands elsewhere.
class ContentWatcherTest : public EngineFixture {
  protected:
    ContentWatcherTest() {
        content.Write("art/room.png", "an image the headless run never reads");
        content.Write("maps/room.tsx", Tileset(""));
        content.Write("maps/room.tmx", Map("1,1"));
        Edit("templates/Sign.json", Sign("old"));
        content.Write("scenes/Main.json", R"({"objects": [
            {"name": "Room", "map": "maps/room.tmx"},
            {"name": "Arrival", "position": [1, 2], "components": [{"class": "Arrival"}]},
            {"template": "Sign"}]})");
        Start();
        watcher = std::make_unique<ContentWatcher>(*engine);
        EXPECT_TRUE(engine->LoadScene("Main")) << Faults();
        hero = Objects::CreateEmpty("Hero");
        hero->KeepAcrossScenes();
        Play(0.1);
        hero->SetPosition({5, 5, 0});
    }

    static std::string Sign(const std::string& text) {
        return R"({"name": "Sign", "components": [{"class": "Recorder", "text": ")" + text +
               R"("}]})";
    }
    // Saves a file as an editor would, a second after the last save on the file's clock: two
    // saves within one tick of a coarse clock would look alike.
    void Edit(const std::string& relative, const std::string& text) {
        content.Write(relative, text);
        saved += std::chrono::seconds(1);
        fs::last_write_time(content.Path(relative), saved);
    }
    // Plays that many seconds of frames, with the watcher looking before each.
    void Play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            watcher->BeforeFrame();
            engine->RunFrame(1.0 / 60);
        }
    }
    std::string SignText() const {
        SceneObject* sign = engine->Find("Sign");
        return sign ? sign->GetComponent<Recorder>()->text : "no sign";
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const LogLine& line : log.Lines())
            count += line.text.find(text) != std::string::npos;
        return count;
    }
    // The notice's text in the last frame drawn, or "" without one.
    std::string NoticeDrawn() const {
        const ScreenList& screen = RenderSystem::Of(*engine).LastFrame().screen;
        for (const ScreenCommand& command : screen.Commands())
            if (command.kind == ScreenCommand::Kind::Text &&
                screen.TextOf(command).starts_with("Not reloaded: "))
                return std::string(screen.TextOf(command));
        return "";
    }

    fs::file_time_type saved = fs::file_time_type::clock::now();
    std::unique_ptr<ContentWatcher> watcher;
    SceneObject* hero = nullptr;
};

TEST_F(ContentWatcherTest, AnEditReloadsABrokenOneIsShownAndKeepsTheLastGoodAFixedOneReloads) {
    Play(1);
    EXPECT_EQ(Logged("reloaded"), 0) << "nothing changed";
    EXPECT_EQ(SignText(), "old");

    // Within half a second of game time: one look sees the change, the next that it stays.
    Edit("templates/Sign.json", Sign("new"));
    Play(0.55);
    EXPECT_EQ(SignText(), "new");
    EXPECT_EQ(
        Logged("Scene \"Main\" reloaded: " + content.Path("templates/Sign.json") + " changed"), 1)
        << Faults();
    EXPECT_EQ(engine->Find("Hero"), hero) << "kept across the reload";
    EXPECT_EQ(hero->Position(), (Vec3{5, 5, 0})) << "not moved by the new scene's arrival point";
    EXPECT_EQ(engine->Find("Arrival")->Position(), (Vec3{1, 2, 0}));

    Ref<SceneObject> sign = engine->Find("Sign");
    Edit("templates/Sign.json", R"({"name": "Sign", "components": [)");
    Play(1.5);
    EXPECT_TRUE(sign) << "the scene plays on as it was";
    EXPECT_EQ(SignText(), "new");
    std::string fault = content.Path("templates/Sign.json") + ": line 1, column";
    EXPECT_EQ(Logged(fault), 1) << "logged once, and not tried again until it changes";
    // The template's fault, then the scene's that uses it.
    EXPECT_EQ(Logged("Scene \"Main\" was not reloaded: 2 fault(s)"), 1) << Faults();
    const std::string& notice = RenderSystem::Of(*engine).Notice();
    EXPECT_EQ(notice.rfind("Not reloaded: " + fault, 0), 0u) << notice;
    EXPECT_TRUE(notice.ends_with(" (and 1 more in the log)")) << notice;
    EXPECT_EQ(NoticeDrawn(), RenderSystem::Of(*engine).Notice()) << "drawn over the game";

    Edit("templates/Sign.json", Sign("fixed"));
    Play(0.55);
    EXPECT_FALSE(sign) << "rebuilt";
    EXPECT_EQ(SignText(), "fixed");
    EXPECT_EQ(RenderSystem::Of(*engine).Notice(), "");
    EXPECT_EQ(NoticeDrawn(), "");
    EXPECT_EQ(hero->Position(), (Vec3{5, 5, 0}));
}

TEST_F(ContentWatcherTest, AMapAndTheTilesetItUsesReloadWithTheScene) {
    auto walls = [this] { return engine->Find("Room")->FindChild("Walls"); };
    EXPECT_EQ(walls()->GetComponent<BoxListArea>(), nullptr);

    Edit("maps/room.tsx", Tileset(kWall));
    Play(0.55);
    EXPECT_NE(walls()->GetComponent<BoxListArea>(), nullptr) << "tile 0 is a wall now" << Faults();

    Edit("maps/room.tmx", Map("1,1") + "<broken");
    Play(0.55);
    EXPECT_EQ(Logged("maps/room.tmx: line 3: malformed XML"), 1) << Faults();
    EXPECT_EQ(walls()->GetComponent<TileMap>()->CellAt(1, 0).gid, 1u) << "the last good map";

    Edit("maps/room.tmx", Map("1,2"));
    Play(0.55);
    EXPECT_EQ(walls()->GetComponent<TileMap>()->CellAt(1, 0).gid, 2u);
    EXPECT_EQ(RenderSystem::Of(*engine).Notice(), "");
}

}  // namespace
}  // namespace rpg::test
