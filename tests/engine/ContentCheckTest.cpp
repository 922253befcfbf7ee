/*
 * Writes small content folders to disk and compares the fault texts that CheckContent() returns
 * for them. Gate has fields marked as scene names, required values and indexes, and Jukebox
 * supplies the lists those indexes are measured against. The fixture first writes a folder without
 * faults, so what a test finds comes from the files it adds, replaces or removes. No scene is run:
 * the checks work from the files and the class descriptions.
 */
#include "engine/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/SceneObject.h"
#include "tests/support/TestContent.h"

namespace rpg::test {

namespace {

// A stop of a route: a record with a scene name in it.
struct Leg {
    std::string scene;

    static constexpr const char* recordName = "leg";
    static void Describe(FieldBuilder<Leg>& b) { b.Field("scene", &Leg::scene).SceneName(); }
};

// A field of every mark.
class Gate : public Component {
  public:
    std::string scene;
    std::vector<std::string> detours;
    // The list has no mark of its own; the scene name is marked inside Leg, so a fault names the
    // entry, as in legs/1/scene. A fault in detours or chimes names just the field.
    std::vector<Leg> legs;
    Ref<SceneObject> panel;
    int track = 0;
    std::vector<int> chimes;
    Hook onOpen;

    static void Describe(ClassBuilder<Gate>& c) {
        // A mark belongs to the field named just before it, so moving a line in this chain can
        // change which field is checked.
        c.Field("scene", &Gate::scene)
            .SceneName()
            .Required()
            .Field("detours", &Gate::detours)
            .SceneName()
            .Field("legs", &Gate::legs)
            .Field("panel", &Gate::panel)
            .Required()
            .Field("track", &Gate::track)
            .IndexInto("track")
            .Field("chimes", &Gate::chimes)
            .IndexInto("chime")
            .Field("onOpen", &Gate::onOpen);
    }
};

// Holds the lists the indexes point at, and plays by index from hooks.
class Jukebox : public Component {
  public:
    std::vector<std::string> tracks;
    std::vector<std::string> chimes;
    // The body can stay empty, because the check looks at the argument written in a hook and does
    // not need the call.
    void Play(int) {}

    static void Describe(ClassBuilder<Jukebox>& c) {
        // The word given here ties a list to its indexes: IndexInto("track") is measured against
        // lists marked "track", whichever file they stand in.
        c.Field("tracks", &Jukebox::tracks)
            .IndexList("track")
            .Field("chimes", &Jukebox::chimes)
            .IndexList("chime");
        c.Operation("Play", &Jukebox::Play).IndexInto("track");
    }
};

}  // namespace

}  // namespace rpg::test

namespace rpg {
using test::Gate;
using test::Jukebox;
// Scene and template files name these classes as text, so they have to be registered before the
// check can know their fields.
RPG_COMPONENT(Gate);
RPG_COMPONENT(Jukebox);
}  // namespace rpg

namespace rpg::test {

class ContentCheckTest : public ::testing::Test {
  protected:
    ContentCheckTest() {
        content.Write("game.json", R"({"firstScene": "Home"})");
        content.Write("scenes/Home.json", R"({"objects": []})");
        // Two lists of tracks: indexes must fit the shorter one.
        content.Write("templates/Jukebox.json",
                      R"({"components": [{"class": "Jukebox", "tracks": ["a", "b", "c"],
                                          "chimes": ["x"]}]})");
        // This template sets no chimes, yet chime 0 is accepted later: a list left unset does not
        // count as one of length 0. Valid tracks are therefore 0 and 1, and the only valid chime
        // is 0.
        content.Write("templates/SmallJukebox.json",
                      R"({"components": [{"class": "Jukebox", "tracks": ["a", "b"]}]})");
    }
    // The faults of the folder, each with the folder's path taken out.
    std::vector<std::string> Check() const {
        std::vector<std::string> faults = CheckContent(content.Dir(), {});
        // A fault can hold the path more than once, so the search repeats until none is left. The
        // extra 1 takes the slash away too.
        for (std::string& fault : faults)
            for (size_t at; (at = fault.find(content.Dir() + "/")) != std::string::npos;)
                fault.erase(at, content.Dir().size() + 1);
        return faults;
    }

    TestContent content;
};

TEST_F(ContentCheckTest, MarkedFieldsThatAreSoundPassAndEveryOtherIsFoundWhereItIsWritten) {
    // The edge values here must pass: an empty scene name in a list and an index of -1 both point
    // at nothing and are no faults.
    content.Write("scenes/Good.json", R"({"objects": [{"name": "G", "components": [
        {"class": "Gate", "scene": "Home", "detours": ["Home", ""], "legs": [{"scene": "Home"}],
         "panel": "G", "track": 1, "chimes": [0, -1],
         "onOpen": [{"target": "G", "component": "Jukebox", "operation": "Play", "argument": -1}]},
        {"class": "Jukebox"}]}]})");
    EXPECT_EQ(Check(), std::vector<std::string>{});

    content.Write("templates/Door.json", R"({"components": [{"class": "Gate", "scene": "Home",
        "panel": "Door", "detours": ["Cellar"]}]})");
    // Track 2 is one too many for the list of 2, though it would fit the list of 3. The last
    // object overrides a template's field, so its fault is placed at the set entry.
    content.Write("scenes/Bad.json", R"({"objects": [
        {"name": "G", "components": [
          {"class": "Gate", "scene": "Nowhere", "legs": [{"scene": "Home"}, {"scene": "Attic"}],
           "panel": "G", "track": 2, "chimes": [0, 1],
           "onOpen": [{"target": "G", "component": "Jukebox", "operation": "Play",
                       "argument": 5}]},
          {"class": "Jukebox"}]},
        {"template": "Door", "set": {"Gate.scene": "Shed"}}]})");
    const std::vector<std::string> expected = {
        "scenes/Bad.json: /objects/0/components/0/scene: there is no scene \"Nowhere\" (no file "
        "scenes/Nowhere.json)",
        "scenes/Bad.json: /objects/0/components/0/legs/1/scene: there is no scene \"Attic\" (no "
        "file scenes/Attic.json)",
        "scenes/Bad.json: /objects/0/components/0/track: track 2 is past the end of the track "
        "list, which has 2 entries (templates/SmallJukebox.json: /components/0/tracks)",
        "scenes/Bad.json: /objects/0/components/0/chimes: chime 1 is past the end of the chime "
        "list, which has 1 entries (templates/Jukebox.json: /components/0/chimes)",
        "scenes/Bad.json: /objects/0/components/0/onOpen/0/argument: track 5 is past the end of "
        "the track list, which has 2 entries (templates/SmallJukebox.json: /components/0/tracks)",
        "scenes/Bad.json: /objects/1/set/Gate.scene: there is no scene \"Shed\" (no file "
        "scenes/Shed.json)",
        "templates/Door.json: /components/0/detours: there is no scene \"Cellar\" (no file "
        "scenes/Cellar.json)",
    };
    std::vector<std::string> faults = Check();
    for (const std::string& fault : expected)
        EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end())
            << fault << "\namong:\n"
            << ::testing::PrintToString(faults);
    // The search above ignores order and extras; the count rules out extras, such as the Cellar
    // fault of Door repeated for its instance in the scene.
    EXPECT_EQ(faults.size(), expected.size()) << ::testing::PrintToString(faults);
}

TEST_F(ContentCheckTest, RequiredFieldsLeftUnsetAreFoundInTemplatesAndScenes) {
    // An empty string counts as unset. The template is faulted for both fields even though the
    // instance Fixed fills them, while Fixed itself raises nothing.
    content.Write("templates/Door.json", R"({"components": [{"class": "Gate", "scene": ""}]})");
    // The instance sets what its template lacks; the plain object sets nothing.
    content.Write("scenes/Yard.json", R"({"objects": [
        {"name": "Fixed", "template": "Door", "set": {"Gate.scene": "Home", "Gate.panel": "Fixed"}},
        {"name": "Bare", "children": [{"name": "Inner", "components": [{"class": "Gate"}]}]}]})");
    // The whole list is compared, so order matters: templates come before scenes, and fields
    // follow their order in Describe().
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "templates/Door.json: Door#Gate.scene: must be set (string); Gate "
                           "cannot work without it",
                           "templates/Door.json: Door#Gate.panel: must be set (reference to an "
                           "object); Gate cannot work without it",
                           "scenes/Yard.json: Bare/Inner#Gate.scene: must be set (string); Gate "
                           "cannot work without it",
                           "scenes/Yard.json: Bare/Inner#Gate.panel: must be set (reference to an "
                           "object); Gate cannot work without it",
                       }));
}

TEST_F(ContentCheckTest, TheGameFileFoldersAndAMissingContentFolderAreFaults) {
    const std::pair<std::string, std::string> games[] = {
        {R"({"firstScene": "Away"})",
         "game.json: /firstScene: there is no scene \"Away\" (no file scenes/Away.json)"},
        {R"({"firstScene": ""})", "game.json: /firstScene: expected a scene name, got string \"\""},
        {R"({"title": "T"})", "game.json: /: expected {\"firstScene\": \"<scene name>\"}"},
        {"{", "game.json: line 1, column 2: malformed JSON"},
    };
    for (const auto& [game, expected] : games) {
        content.Write("game.json", game);
        std::vector<std::string> faults = Check();
        // This must stop the test on failure, because the next line reads the first fault.
        ASSERT_EQ(faults.size(), 1u) << game << ::testing::PrintToString(faults);
        EXPECT_EQ(faults[0].rfind(expected, 0), 0u) << faults[0];
    }
    std::filesystem::remove(content.Path("game.json"));
    // Folders that bear a file's name must be reported rather than passed over.
    std::filesystem::create_directories(content.Path("scenes/Hall.json"));
    std::filesystem::create_directories(content.Path("templates/Hut.json"));
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "game.json: /: there is no game file; expected {\"firstScene\": "
                           "\"<scene name>\"}",
                           "templates/Hut.json: /: the template \"Hut\" is a folder, not a file",
                           "scenes/Hall.json: /: the scene \"Hall\" is a folder, not a file",
                       }));
    // Called directly, as Check() looks only at the fixture's own folder; the path therefore stays
    // in the text.
    EXPECT_EQ(
        CheckContent(content.Path("nowhere"), {}),
        std::vector<std::string>{content.Path("nowhere") + ": the content folder does not exist"});
}

}  // namespace rpg::test
