/*
 * Saves the game at the crystal and at the meadow's entrance, loads it again from the title, and
 * compares both the screens and the stored preferences with what was played. PlayAt comes first in
 * each test: it loads the scene and fills the pointers that the small query helpers read. Stored
 * values are looked up under keys ending in the slot's number, with slot 0 for the auto-save. Gold
 * serves as the marker that tells one save from another.
 */
#include <gtest/gtest.h>

#include "Scripts/menus/GameMenu.h"
#include "Scripts/save/AutoSave.h"
#include "Scripts/save/Save.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/SelectionOwner.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The sample game's save crystal in Brinecliff, its save menu, the auto-save at the meadow's
// entrance, and continuing from the title, each by keys and by touch.
class SaveGameTest : public ScenarioFixture {
  protected:
    // The pointers are fetched after Play, and again on each call, so a test that plays a second
    // time does not go on with those of the first. The touch setting is made before the scene
    // starts.
    void PlayAt(const std::string& scene, bool touch) {
        mobile = touch;
        Play(scene);
        game = GameManager::instance;
        save = Save::instance;
        menu = GameMenu::instance;
        ASSERT_TRUE(game && save && menu) << Logged();
    }
    // Sets the player down without a walk; the two frames give the surroundings time to notice the
    // new position.
    void Place(Vec3 at) {
        PlayerController::instance->Owner().SetPosition(at);
        Frames(2);
    }
    // On the road just below the crystal's stone.
    void WalkToTheCrystal() { Place({10, -0.4f, 0}); }
    bool MenuOpen() const { return save->saveMenu->ActiveSelf(); }
    // The list and the prompt count as open only when their parents are shown too; a parent that
    // is hidden hides them whatever their own flag says.
    bool SlotsOpen() const { return save->saveSlots->ActiveInHierarchy(); }
    bool PromptOpen() const { return save->savePrompt->ActiveInHierarchy(); }
    bool TouchControlsShown() const { return menu->touchController->ActiveSelf(); }
    // The number becomes part of the path, so 2 finds "Panel/List/Slot2". The child must exist, as
    // the result is dereferenced at once.
    Button& SlotButton(int slot) const {
        return *save->saveSlots->FindChild("Panel/List/Slot" + std::to_string(slot))
                    ->GetComponent<Button>();
    }
    Button& Answer(const std::string& answer) const {
        return *save->savePrompt->FindChild("Panel/Answers/" + answer)->GetComponent<Button>();
    }
    // An empty name stands for no selection, which is what the touch test expects.
    static std::string Selected() {
        SceneObject* selected = Objects::FindFirst<SelectionOwner>()->Selected();
        return selected ? selected->Name() : "";
    }
    // Reads as empty once the notice is hidden, even if its text is still set.
    std::string Notice() const { return save->saving->ActiveSelf() ? save->savingText->text : ""; }
    // One frame with the axis held and one more after it make a single step of the selection.
    void Move(const char* axis, float value) {
        Hold(axis, value, 1);
        Frames(1);
    }

    // Borrowed from the running game and never deleted here; null until PlayAt has run.
    GameManager* game = nullptr;
    Save* save = nullptr;
    GameMenu* menu = nullptr;
};

TEST_F(SaveGameTest, TheCrystalSavesTheChosenSlotByKeys) {
    PlayAt("Brinecliff", false);
    WalkToTheCrystal();
    ASSERT_FALSE(MenuOpen());
    Press();
    ASSERT_TRUE(MenuOpen()) << "the crystal opens the save menu";
    EXPECT_TRUE(game->gameMenuOpen && game->saveMenuActive);
    EXPECT_FALSE(PlayerController::instance->canMove);
    EXPECT_EQ(Selected(), "Save");

    Press();
    EXPECT_TRUE(SlotsOpen());
    EXPECT_EQ(Selected(), "Slot1");
    // Cancel leaves the selection on Close, so one step back to Save is needed before a confirm
    // can open the list again.
    Press(("RPGCancelPC"));
    EXPECT_FALSE(SlotsOpen()) << "cancel hides the slot list";
    EXPECT_EQ(Selected(), "Close");
    Move("Horizontal", -1);
    Press();
    // The list opens on Slot1, and this one step leads to Slot4, not to Slot2.
    Move("Vertical", -1);
    EXPECT_EQ(Selected(), "Slot4");
    Press();
    EXPECT_TRUE(PromptOpen());
    EXPECT_EQ(save->currentSaveId, 4);
    // With No selected first, a confirm pressed once too often writes nothing, as the missing
    // "Saved" key shows below.
    EXPECT_EQ(Selected(), "No");
    Press();
    EXPECT_FALSE(PromptOpen()) << "no: back to the menu";
    EXPECT_FALSE(Prefs::HasKey("Saved"));

    // The slot is clicked directly this time, without opening the list by keys; one step then
    // leads from No to Yes.
    SlotButton(2).Click();
    Frames(1);
    Move("Horizontal", -1);
    EXPECT_EQ(Selected(), "Yes");
    Press();
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(game->gameMenuOpen || game->saveMenuActive);
    EXPECT_EQ(Notice(), "Saving");
    EXPECT_TRUE(Prefs::HasKey("Saved"));
    EXPECT_EQ(Prefs::GetString("Current_Scene_Slot2", ""), "Brinecliff");
    EXPECT_EQ(Prefs::GetInt("Gold_Slot2", 0), game->currentGold);
    // The notice outlives the menu: its first dot is there after 31 more frames, and after another
    // 100 it is gone and the player can move.
    Frames(31);
    EXPECT_EQ(Notice(), "Saving .");
    Frames(100);
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(PlayerController::instance->canMove);

    // The player has not moved since the save, so the crystal must answer without being entered
    // anew.
    Press();
    EXPECT_TRUE(MenuOpen()) << "the crystal opens again while the player stays";
    Press(("RPGCancelPC"));
    Press();
    EXPECT_FALSE(MenuOpen()) << "close";
    // Covers the whole run above, so a path that works but logs a warning fails as well.
    EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0u) << Logged();
}

TEST_F(SaveGameTest, TheCrystalSavesTheChosenSlotByTouch) {
    PlayAt("Brinecliff", true);
    menu->ShowTouchControls(true);  // as the title screen does when a game starts
    WalkToTheCrystal();
    PressTouchConfirm();
    ASSERT_TRUE(MenuOpen());
    EXPECT_FALSE(TouchControlsShown()) << "the menu takes the screen";
    EXPECT_EQ(Selected(), "") << "touch play selects nothing";

    TapOn(*menu->saveButton);
    EXPECT_TRUE(SlotsOpen());
    TapOn(*save->saveSlots->FindChild("Panel/List/Back")->GetComponent<Button>());
    EXPECT_FALSE(SlotsOpen());
    // Back closed only the list and left the menu open, so Save can be tapped again without
    // returning to the crystal.
    TapOn(*menu->saveButton);
    TapOn(SlotButton(3));
    EXPECT_TRUE(PromptOpen());
    TapOn(Answer("Yes"));
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(TouchControlsShown());
    EXPECT_EQ(Notice(), "Saving");
    EXPECT_EQ(Prefs::GetString("Current_Scene_Slot3", ""), "Brinecliff");
}

TEST_F(SaveGameTest, TheMeadowsEntranceSavesTheAutoSaveOncePerVisitWhateverEntersIt) {
    PlayAt("WindyMeadow", false);
    AutoSave* zone = Objects::FindFirst<AutoSave>();
    ASSERT_NE(zone, nullptr);
    Hold("Horizontal", -1, 60);
    Frames(2);
    EXPECT_EQ(Prefs::GetString("Current_Scene_Slot0", ""), "WindyMeadow");
    EXPECT_TRUE(Notice().starts_with("Saving")) << Notice();
    EXPECT_EQ(Objects::FindFirst<AutoSave>(), nullptr) << "the zone is gone for this visit";

    // A marker amount: had walking out and in again saved a second time, slot 0 would hold 1234.
    game->currentGold = 1234;
    Hold("Horizontal", 1, 60);
    Hold("Horizontal", -1, 60);
    EXPECT_NE(Prefs::GetInt("Gold_Slot0", 0), 1234);

    // Loading the scene anew starts another visit and brings the zone back, while the gold of 1234
    // is kept.
    Scenes::Load("WindyMeadow");
    Frames(2);
    SceneObject* crate = Objects::CreateEmpty("Crate");
    // The contact is handed over directly with a bare object in place of the player, so the save
    // that follows cannot depend on who enters.
    Objects::FindFirst<AutoSave>()->OnContactEnter(Contact{*crate, false, {}});
    EXPECT_EQ(Prefs::GetInt("Gold_Slot0", 0), 1234) << "any body entering saves";
}

// A save in Brinecliff, continued from the title: the state, the markers and the scene return.
TEST_F(SaveGameTest, TheTitleContinuesASavedSlot) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        PlayAt("Brinecliff", touch);
        Place({13, 5, 0});
        Press();
        // The chest's 25 on top of the 100 that a new game starts with.
        ASSERT_EQ(game->currentGold, 125) << "the chest with Ether and 25 gold\n" << Logged();
        ASSERT_TRUE(ChestManager::instance->CheckIfOpened("village_both"));
        // Read back after the frames have run, not taken from the placed position, as the
        // comparison at the end is exact.
        Vec3 savedAt = PlayerController::instance->Owner().Position();
        save->currentSaveId = 1;
        save->SaveGame();

        // The gold and the opened chests are wiped before loading, since these managers outlive
        // the scene; the checks below can then be met only by what the slot restores.
        game->currentGold = 0;
        ChestManager::instance->ClearOpenedChests();
        Scenes::Load("Title");
        Frames(40);
        SceneObject& canvas = *Objects::Find("Canvas");
        auto button = [&](const std::string& path) {
            return canvas.FindChild(path)->GetComponent<Button>();
        };
        if (touch) {
            TapOn(*button("PressStart"));
            TapOn(*button("MainMenu/Continue"));
            TapOn(*button("LoadGame/Slots/Slot1"));
        } else {
            // The first confirm passes the start prompt, the second takes Continue, and the third
            // below loads the selected slot. No auto-save was made in this test, so its entry
            // stays disabled and Slot1 is selected.
            Press();
            Press();
            EXPECT_EQ(Selected(), "Slot1") << "the first slot that can be loaded";
            EXPECT_FALSE(button("LoadGame/Slots/AutoSave")->IsInteractable());
            Press();
        }
        // Two frames are few enough to catch the Loading scene in between; the 60 that follow
        // carry the game on into the saved one.
        Frames(2);
        ASSERT_EQ(engine->ActiveScene(), "Loading") << Logged();
        Frames(60);
        ASSERT_EQ(engine->ActiveScene(), "Brinecliff");
        EXPECT_EQ(game->currentGold, 125);
        EXPECT_TRUE(ChestManager::instance->CheckIfOpened("village_both"));
        // The chest's look in the freshly loaded scene must follow the restored record, not just
        // the record itself.
        EXPECT_TRUE(Objects::Find("Story")->FindChild("Chest Both/Open")->ActiveSelf());
        EXPECT_EQ(PlayerController::instance->Owner().Position(), savedAt);
    }
}

}  // namespace rpg::test
