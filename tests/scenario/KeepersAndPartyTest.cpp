#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/menus/Inn.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/story/DialogManager.h"
#include "engine/StateDump.h"
#include "platform/Image.h"
#include "platform/Objects.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// Brinecliff after the meadow, with 200 gold, a worn-out party of Mira, Tobin and Sela and
// Garrick in reserve: the player buys a Bronze Sword from Hilda, sells her a potion, rests at
// Bram's inn and swaps Garrick in for Tobin in the party window, with the keys (moving the
// selection with the arrows) and once by touch (the stick, the on-screen confirm and taps).
class KeepersAndPartyTest : public GameMenuFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        arrows = true;
        GameMenuFixture::SetUp();
        game->currentGold = 200;
        for (size_t i = 0; i < 4; ++i) {
            game->characterSlots.at(i)->SetActive(i < 3);
            game->characterStatus.at(i)->activeInParty = true;
            game->characterStatus.at(i)->currentHP = 1;
        }
    }

    bool BoxOpen() const { return IsShown(DialogManager::instance->dialogBox); }

    // Walks up to the keeper from two tiles below, starts the talk with confirm and follows it
    // to its end, which opens the keeper's screen.
    void TalkTo(const std::string& keeper) {
        SceneObject* villager = Objects::Find("Villagers")->FindChild(keeper);
        ASSERT_NE(villager, nullptr) << keeper;
        Vec3 at = villager->Position();
        PlayerController::instance->Owner().SetPosition({at.x, at.y - 2, 0});
        Frames(2);
        ASSERT_FALSE(WalkTo({at.x, at.y}, 40)) << "the keeper stands in the way";
        if (mobile)
            TapOn(*menu->touchConfirmButton->GetComponent<Image>());
        else
            Press();
        ASSERT_TRUE(BoxOpen()) << keeper << " does not talk\n" << Logged();
        FollowDialog();
    }
    // Moves the dialog on until its box closes: confirm on the keys, a tap on the box by touch.
    void FollowDialog() {
        for (int steps = 0; steps < 10 && BoxOpen(); ++steps) {
            if (mobile)
                TapOn(*DialogManager::instance->dialogBox->GetComponent<Image>());
            else
                Press();
            Frames(4);
        }
        EXPECT_FALSE(BoxOpen());
    }
    // A cancel press on the keys; on touch the tabs and the Leave button stay usable instead.
    void CancelOnKeys() {
        if (!mobile) Press("RPGCancelPC");
    }
};

TEST_P(KeepersAndPartyTest, ASwordAPotionANightAndASwap) {
    Shop* shop = Shop::instance;
    TalkTo("Shop Keeper");
    ASSERT_TRUE(game->shopActive);
    Choose(menu->buyButton);
    Choose(shop->buyItemButtonsB.at(4));
    EXPECT_EQ(shop->buyItemName->text, "Bronze Sword");
    Choose(menu->yesButtonBuy);
    CancelOnKeys();
    Choose(menu->sellItemButton);
    Choose(Ref<Button>(shop->sellItemButtons.at(0)->Owner().GetComponent<Button>()));
    EXPECT_EQ(shop->sellItemName->text, "Potion");
    Choose(menu->yesButtonSell);
    CancelOnKeys();
    CancelOnKeys();
    Choose(menu->exitShopButton);
    FollowDialog();

    TalkTo("Inn Keeper");
    ASSERT_TRUE(game->innActive);
    Choose(menu->stayButton);
    Choose(Ref<Button>(Inn::instance->innPrompt->FindChild("Yes")->GetComponent<Button>()));
    Frames(220);
    FollowDialog();

    OpenMenu();
    Choose(menu->menuCharacterSlotsB.at(1));
    Choose(menu->menuCharacterSlotsBSecondary.at(0));
    Frames(2);
    EXPECT_EQ(menu->nameText.at(1)->text, "Garrick") << "the menu shows the new order";
    Back();
    Frames(5);

    auto state = nlohmann::json::parse(DumpState(*engine));
    const auto& kept = state["kept"];
    const auto& gameState = kept["GameManager(Clone)"]["GameManager"];
    EXPECT_EQ(gameState["currentGold"], 200 - 100 + 12 - 30);
    EXPECT_EQ(gameState["equipItemsHeld"][0], "Bronze Sword");
    EXPECT_EQ(gameState["itemsHeld"][0], "Potion");
    EXPECT_EQ(gameState["numberOfItems"][0], 1) << "two potions, one sold";
    EXPECT_EQ(gameState["characterStatus"],
              nlohmann::json::parse(R"(["GameManager(Clone)/Mira#CharacterStatus",
                                        "GameManager(Clone)/Garrick#CharacterStatus",
                                        "GameManager(Clone)/Sela#CharacterStatus",
                                        "GameManager(Clone)/Tobin#CharacterStatus"])"));
    for (const char* flag : {"shopActive", "innActive", "dialogActive", "gameMenuOpen"})
        EXPECT_EQ(gameState[flag], false) << flag;
    for (const char* member : {"Mira", "Tobin", "Sela", "Garrick"}) {
        const auto& status = kept[std::string("GameManager(Clone)/") + member]["CharacterStatus"];
        EXPECT_EQ(status["currentHP"], status["maxHP"]) << member << " rested";
        EXPECT_EQ(status["activeInParty"], true) << member << " is in the party";
    }
    const auto& templates = kept["BattleManager(Clone)"]["BattleManager"]["characterPrefabs"];
    ASSERT_EQ(templates.size(), 4u);
    EXPECT_NE(templates[1].get<std::string>().find("Garrick"), std::string::npos) << templates;
    EXPECT_FALSE(game->characterSlots.at(1)->ActiveSelf()) << "Tobin waits in reserve";
    EXPECT_TRUE(game->characterSlots.at(3)->ActiveSelf()) << "Garrick is in the active party";
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, KeepersAndPartyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
