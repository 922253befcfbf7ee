/*
 * Saves from the menu and checks both the stored keys and what the load panel then offers, along
 * with the save point's menu and quitting to the title. The last fixture puts the preferences into
 * a SQLite file and limits writes during the save, so that a failed save can be told apart from a
 * kept one.
 */
#include <gtest/gtest.h>

#include "Scripts/save/Save.h"
#include "Scripts/save/SaveKeys.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/QuestManager.h"
#include "engine/PreferenceStore.h"
#include "platform/Prefs.h"
#include "tests/game/menus/GameMenuFixture.h"
#include "tests/support/TestContent.h"
#include "tests/support/WriteLimit.h"

namespace rpg::test {

using GameMenuSavesTest = GameMenuFixture;

TEST_F(GameMenuSavesTest, TheMenuSavesSlotOneWithItsMarkersAndThenOffersToLoadIt) {
    // The chest is marked before saving, since the slot can only hold marks that exist when it is
    // written.
    ChestManager::instance->MarkChestOpened("village_potion");
    OpenMenu();
    EXPECT_FALSE(menu->load->IsInteractable());
    Choose(menu->menu->FindChild("Bar/Save"));
    EXPECT_EQ(Prefs::GetString(SaveKeys::CurrentScene(1)), "Brinecliff");
    const std::string quest = QuestManager::instance->quests.at(1);
    EXPECT_TRUE(Prefs::HasKey(SaveKeys::Marker(1, SaveKeys::questMarker, quest)));
    EXPECT_TRUE(Prefs::HasKey(SaveKeys::Marker(1, SaveKeys::chestMarker, "village_potion")))
        << "an opened chest stays open in the slot";
    EXPECT_TRUE(menu->load->IsInteractable()) << "there is a save to load now";

    Choose(menu->load);
    // Only slot one has been written, so the autosave entry is locked and the selection has to
    // pass over it.
    EXPECT_FALSE(
        menu->loadGame->FindChild("Slots/AutoSave")->GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(menu->loadGame->FindChild("Slots/Slot1")->GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(Selected(), "Slots/Slot1") << "the first slot that can be loaded";
}

// The save point's menu raises the menu's flag: a cancel press there leaves it to the save
// menu, the back button does not look.
TEST_F(GameMenuSavesTest, ACancelPressLeavesTheSaveMenuOpenAndTheBackButtonDoesNot) {
    Save::instance->OpenSaveMenu();
    Press("RPGCancelPC");
    EXPECT_TRUE(game->gameMenuOpen);
    EXPECT_TRUE(game->saveMenuActive);
    menu->BackButton();
    EXPECT_FALSE(game->gameMenuOpen);
}

TEST_F(GameMenuSavesTest, QuittingForgetsTheStorysMarksAndLeavesTheSavesAlone) {
    ChestManager::instance->MarkChestOpened("village_potion");
    // Quitting has to clear the marks in memory while slot one keeps its data, so there must be a
    // save before the quit.
    menu->SaveGame();
    OpenMenu();
    Choose(menu->quit);
    Choose(menu->quitPrompt->FindChild("Yes"));
    EXPECT_FALSE(ChestManager::instance->CheckIfOpened("village_potion"));
    EXPECT_EQ(Prefs::GetString(SaveKeys::CurrentScene(1)), "Brinecliff");
    // The title scene is checked only after two frames, which gives the scene change time to
    // happen.
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), "Title");
}

// The menu's save into a store on a full disk.
class GameMenuFullDiskTest : public GameMenuFixture {
  protected:
    void SetUp() override {
        // The store has to be in place before the base SetUp starts the game. A database file is
        // used so that saving really writes to disk and can meet the limit.
        store = OpenSqlitePreferenceStore(folder.Path("prefs.db"));
        GameMenuFixture::SetUp();
    }
    TestContent folder;
};

TEST_F(GameMenuFullDiskTest, ASaveTheStoreCannotKeepIsSaidAndOffersNothingToLoad) {
    OpenMenu();
    {
        // The limit lasts only for this block, so the checks below run with writing allowed again.
        WriteLimit full;
        Choose(menu->menu->FindChild("Bar/Save"));
    }
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Save slot 1 was not saved")) << Logged();
    EXPECT_TRUE(IsShown(menu->gotItemMessage));
    EXPECT_EQ(menu->gotItemMessageText->text, "Could not save: disk I/O error");
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::CurrentScene(1))) << "nothing kept as if saved";
    EXPECT_FALSE(menu->load->IsInteractable());
    Frames(160);
    EXPECT_FALSE(IsShown(menu->gotItemMessage));
}

}  // namespace rpg::test
