/*
 * Checks which save slots the load panel offers and how the loading scene brings a chosen slot
 * back. The tests write small scenes as JSON, fill the preference store with a few slot keys, and
 * let frames run until the scene under test has acted. Where a load is wanted, loadedSaveId
 * carries the chosen slot to the loading scene. Results are read from the active scene, the game
 * state and the log. Keys and loadedSaveId are set after PlayAll, which builds the world they
 * belong to.
 */
#include <gtest/gtest.h>

#include "Scripts/save/SaveSlotManager.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/SelectionOwner.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// Reads at its own start the gold that the loading scene restored.
class GoldProbe : public Component {
  public:
    // No test saves -1, so a probe that never started cannot pass for a restored value.
    int goldAtStart = -1;
    void OnStart() override { goldAtStart = GameManager::instance->currentGold; }
    static void Describe(ClassBuilder<GoldProbe>&) {}
};

const std::string kLoading = R"({"name": "Loading", "components": [
    {"class": "LoadingScene", "waitToLoad": 0.5, "titleScene": "Title"}]})";

// A load panel: the auto-save button, then the buttons of slots 1 to 7, except that child 4 has
// no button.
std::string Panel() {
    // `i` is both the child's place and its slot number, so the gap uses up number 4 and the next
    // child is still Slot5. For i = 4 the component list comes out as [], and child 0 gets no
    // leading comma, which keeps the JSON valid. Labels start as "?" so that a text written by the
    // manager shows.
    std::string children;
    for (int i = 0; i < 8; ++i) {
        std::string name = i == 0 ? "AutoSave" : i == 4 ? "Gap" : "Slot" + std::to_string(i);
        std::string button = i == 4 ? "" : R"({"class": "Button"})";
        children += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                    R"(", "components": [)" + button + R"(], "children": [
            {"name": "Label", "components": [{"class": "Text", "text": "?"}]}]})";
    }
    return R"({"name": "Events", "components": [{"class": "SelectionOwner"}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
          {"name": "Slots", "components": [{"class": "SaveSlotManager"}], "children": [)" +
           children + "]}]}";
}

// Slot `slot` in use, saved in `scene`.
void SaveIn(int slot, const std::string& scene) {
    Prefs::SetFloat("Player_Position_x_Slot" + std::to_string(slot), 1);
    Prefs::SetString("Current_Scene_Slot" + std::to_string(slot), scene);
}

}  // namespace

RPG_COMPONENT(GoldProbe);

class LoadingTest : public WorldFixture {
  protected:
    // The title, the loading scene and the village, where a probe reads the gold at its start.
    void PlayAll(const std::string& first, const std::string& titleObjects = "") {
        Play(first, false,
             {{"Title", Scene(titleObjects)},
              {"Loading", Scene(kLoading)},
              {"Village", Scene(R"({"name": "Probe", "components": [{"class": "GoldProbe"}]})")}});
        Frames(1);
    }
    // Needs the scene that holds Panel() to be loaded, as does the label lookup below.
    Button* SlotButton(const std::string& name) const {
        return engine->Find("Canvas")->FindChild("Slots/" + name)->GetComponent<Button>();
    }
    std::string Label(const std::string& name) const {
        return engine->Find("Canvas")->FindChild("Slots/" + name + "/Label")->GetComponent<Text>()->text;
    }
};

TEST_F(LoadingTest, OnlySlotsThatCanBeLoadedAreOfferedAndNoneBeyondTheLastSlot) {
    const struct {
        const char* what;
        bool autoSave;
        const char* selected;
    } cases[] = {{"with an auto-save", true, "AutoSave"}, {"without one", false, "Slot2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayAll("Village");
        // The second case counts on PlayAll having started over, with no slot 0 left from the
        // first.
        if (c.autoSave) SaveIn(0, "Village");
        SaveIn(2, "Village");
        // Slots 3 and 5 are in use but name an unknown scene and an empty one. Slots 6 and 7 could
        // be loaded by their scene, yet must be refused because they lie beyond the last slot.
        // Slot 1 stays unwritten.
        SaveIn(3, "Nowhere");
        SaveIn(5, "");
        SaveIn(6, "Village");
        SaveIn(7, "Village");
        log.Clear();
        Scenes::Load("Title");
        // The panel replaces the title's file after the load was asked for but before a frame
        // runs, so the test depends on the file being read no sooner than that.
        content.Write("scenes/Title.json", Scene(Panel()));
        Frames(2);
        const struct {
            const char* name;
            bool usable;
            const char* label;
        } buttons[] = {
            {"AutoSave", c.autoSave, "Auto-Save"}, {"Slot1", false, "Save Slot 1"},
            {"Slot2", true, "Save Slot 2"},        {"Slot3", false, "Save Slot 3"},
            {"Slot5", false, "Save Slot 5"},       {"Slot6", false, "Save Slot 6"},
            {"Slot7", false, "Save Slot 7"},
        };
        // Gap is not in the table because it has no button to ask; its untouched label and its
        // warning are checked below.
        for (const auto& b : buttons) {
            EXPECT_EQ(SlotButton(b.name)->IsInteractable(), b.usable) << b.name;
            EXPECT_EQ(Label(b.name), b.label);
        }
        EXPECT_EQ(Label("Gap"), "?");
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "No Button component found on Gap"));
        EXPECT_TRUE(log.Contains(Log::Level::Warning,
                                 "Save slot 3 cannot be loaded: the game has no scene \"Nowhere\""));
        EXPECT_TRUE(log.Contains(Log::Level::Warning,
                                 "Save slot 5 cannot be loaded: 'Current_Scene_Slot5' names no scene"));
        // The expected choice is the first usable button: the auto-save, or Slot2 when slots 0 and
        // 1 are empty. No selection compares as an empty name.
        SceneObject* selected = Objects::FindFirst<SelectionOwner>()->Selected();
        EXPECT_EQ(selected ? selected->Name() : "", c.selected);
    }
}

TEST_F(LoadingTest, TheLoadingSceneRestoresTheSlotBeforeTheSavedScenesObjectsStart) {
    PlayAll("Title");
    SaveIn(2, "Village");
    Prefs::SetInt("Gold_Slot2", 321);
    Game().loadedSaveId = 2;
    // Set so that the last check can tell that loading cleared it.
    Game().cutSceneActive = true;
    Scenes::Load("Loading");
    Frames(20);
    EXPECT_EQ(engine->ActiveScene(), "Loading") << "it waits half a second first";
    Frames(15);
    // Fatal, because the probe looked up next exists only in the Village scene.
    ASSERT_EQ(engine->ActiveScene(), "Village");
    EXPECT_EQ(Objects::FindFirst<GoldProbe>()->goldAtStart, 321);
    EXPECT_FALSE(Game().cutSceneActive);
}

TEST_F(LoadingTest, ASlotWithoutASceneOfTheGameIsReportedAndThePlayerGoesBackToTheTitle) {
    const struct {
        const char* scene;
        // Looked for as part of a logged message: the third case gives just the ending that the
        // second shows in full.
        std::string error;
    } cases[] = {
        {"", "Cannot load scene: No scene name found in the preference store for "
             "'Current_Scene_Slot4'. Make sure the scene name is saved correctly."},
        {"Nowhere", "Cannot load scene \"Nowhere\" of save slot 4: the game has no such scene"},
        {"../templates/Game", "the game has no such scene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        PlayAll("Loading");
        // The loading scene is already running when the slot is filled in and chosen, which its
        // wait of half a second leaves time for. Gold is stored as well, so that a load that got
        // halfway would show.
        SaveIn(4, c.scene);
        Prefs::SetInt("Gold_Slot4", 5);
        Game().loadedSaveId = 4;
        Frames(31);
        EXPECT_TRUE(log.Contains(Log::Level::Error, c.error)) << Faults();
        EXPECT_EQ(engine->ActiveScene(), "Title");
        EXPECT_NE(Game().currentGold, 5) << "nothing was loaded";
    }
}

}  // namespace rpg::test
