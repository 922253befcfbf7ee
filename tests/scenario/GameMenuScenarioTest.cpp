#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/StateDump.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// Brinecliff with Mira hurt, Tobin in the party and a Bronze Sword found: the player opens the
// menu, drinks a potion, puts the sword on, saves and goes back to the title, with the keys
// (moving the selection with the arrows) and once by touch (tapping the buttons).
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

TEST_P(GameMenuScenarioTest, APotionASwordASaveAndBackToTheTitle) {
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
    for (const char* flag : {"gameMenuOpen", "itemMenu", "equipMenu", "itemCharChoiceMenu",
                             "quitPromt", "statsMenu"})
        EXPECT_EQ(gameState[flag], false) << flag;
    EXPECT_EQ(kept["UIScreen(Clone)/GameMenu"]["GameMenu"]["playerStats"].size(), 0u);
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, GameMenuScenarioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
