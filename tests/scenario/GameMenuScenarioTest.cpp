#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "engine/StateDump.h"
#include "platform/Prefs.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// Brinecliff with Mira hurt, Tobin in the party and a Bronze Sword found: the player opens the
// menu, drinks a potion, puts the sword on, saves, throws the other potion away, loads the save
// and goes back to the title, with the keys (moving the selection with the arrows) and once by
// touch (tapping the buttons).
class GameMenuScenarioTest : public GameMenuFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        arrows = true;
        GameMenuFixture::SetUp();
        mira->currentHP = 40;
        game->AddRewardEquipItem("Bronze Sword");
    }
};

TEST_P(GameMenuScenarioTest, APotionASwordASaveALoadAndBackToTheTitle) {
    OpenMenu();
    Choose(menu->item);
    Choose(menu->itemButtonsB.at(0));
    Choose(menu->useItemButton);
    Choose(menu->itemCharChoiceButton1);
    Back();
    Choose(menu->equip);
    Choose(menu->equipItemButtonsB.at(0));
    Choose(menu->useEquipItemButton);
    Choose(menu->equipCharChoiceButton1);
    Back();
    Choose(menu->menu->FindChild("Bar/Save"));

    // What is thrown away after the save comes back with the load.
    Choose(menu->item);
    Choose(menu->itemButtonsB.at(0));
    Choose(menu->discardItemButton);
    Choose(menu->discardPrompt->FindChild("Yes"));
    ASSERT_EQ(game->itemsHeld.at(0), "Antidote");
    Back();
    Choose(menu->load);
    Choose(menu->loadGame->FindChild("Slots/Slot1"));
    EXPECT_EQ(engine->ActiveScene(), "Loading") << Logged();
    Frames(90);
    ASSERT_EQ(engine->ActiveScene(), "Brinecliff") << Logged();
    EXPECT_EQ(game->itemsHeld.at(0), "Potion");
    EXPECT_TRUE(EventManager::instance->CheckIfComplete("Opening Seen"))
        << "the slot keeps the opening as seen, so it does not play again";

    ChestManager::instance->MarkChestOpened("village_potion");
    OpenMenu();
    Choose(menu->quit);
    Choose(menu->quitPrompt->FindChild("Yes"));
    Frames(10);

    auto state = nlohmann::json::parse(DumpState(*engine));
    EXPECT_EQ(state["scene"], "Title");
    const auto& kept = state["kept"];
    const auto& mira = kept["GameManager(Clone)/Mira"]["CharacterStatus"];
    EXPECT_EQ(mira["currentHP"], 90) << "40 and a potion's 50";
    EXPECT_EQ(mira["equippedOffenseItem"], "Bronze Sword");
    EXPECT_EQ(mira["offenseStrength"], 5);
    const auto& gameState = kept["GameManager(Clone)"]["GameManager"];
    EXPECT_EQ(gameState["itemsHeld"][0], "Potion");
    EXPECT_EQ(gameState["numberOfItems"][0], 1);
    EXPECT_EQ(gameState["equipItemsHeld"][0], "") << "the sword is worn";
    EXPECT_EQ(gameState["loadedSaveId"], 1);
    for (const char* flag :
         {"gameMenuOpen", "itemMenu", "equipMenu", "itemCharChoiceMenu", "quitPromt", "statsMenu"})
        EXPECT_EQ(gameState[flag], false) << flag;
    EXPECT_EQ(kept["UIScreen(Clone)/GameMenu"]["GameMenu"]["playerStats"].size(), 0u);
    ASSERT_TRUE(kept.contains("UIScreen(Clone)/StoryFlags"));
    const auto& chests = kept["UIScreen(Clone)/StoryFlags"]["ChestManager"]["openedChests"];
    ASSERT_GT(chests.size(), 1u);
    for (const auto& opened : chests)
        EXPECT_EQ(opened, false) << "the quit forgets the chests";
    EXPECT_EQ(Prefs::GetString("Current_Scene_Slot1"), "Brinecliff") << "the save stays";
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, GameMenuScenarioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
