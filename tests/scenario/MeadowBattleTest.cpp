#include <gtest/gtest.h>

#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/SelectionOwner.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The Windy Meadow as it ships, played with the keys and with the touch stick: Mira walks to and
// fro in the tall grass by the village until its monsters jump out, and the battle plays itself
// out (the party attacks by itself until the command menus exist).
class MeadowBattleTest : public ScenarioFixture {
  protected:
    void Start(bool touch) {
        mobile = touch;
        battleLog = true;
        seed = 7;
        Play("WindyMeadow");
        game = GameManager::instance;
        battle = BattleManager::instance;
        ASSERT_TRUE(game && battle && PlayerController::instance) << Logged();
        mira = game->characterStatus[0];
        PlayerController::instance->Owner().SetPosition({40, -29, 0});  // in "Tall Grass 1"
        Frames(2);
    }

    // Walks left and right, a second each way, until a battle starts.
    void WalkIntoAnEncounter() {
        for (int second = 0; second < 40 && !battle->battleActive; ++second) {
            float way = second % 2 ? 1.0f : -1.0f;
            if (mobile) {
                engine->Input().FingerDown(0, stick);
                engine->Input().FingerMove(0, {stick.x + 90 * way, stick.y});
            } else {
                engine->Input().Devices().SetAxis("Horizontal", way);
            }
            for (int frame = 0; frame < 60 && !battle->battleActive; ++frame)
                Frames(1);
        }
        if (mobile)
            engine->Input().FingerUp(0);
        else
            engine->Input().Devices().SetAxis("Horizontal", 0);
        Frames(2);
    }

    template <class Done>
    void PlayUntil(Done done, int seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame)
            Frames(1);
    }

    static bool menuShown() { return GameMenu::instance->touchController->ActiveSelf(); }

    static constexpr Vec2 stick{176, 552};  // the middle of the on-screen stick
    GameManager* game = nullptr;
    BattleManager* battle = nullptr;
    CharacterStatus* mira = nullptr;
};

TEST_F(MeadowBattleTest, AnEncounterInTheTallGrassIsFoughtToItsEnd) {
    for (bool touch : {false, true}) {
        Start(touch);
        WalkIntoAnEncounter();
        ASSERT_TRUE(battle->battleActive) << "no encounter in 40 seconds of walking\n" << Logged();
        EXPECT_TRUE(game->battleActive);
        EXPECT_GE(battle->activeBattlers.size(), 2u) << "Mira and at least one monster";
        const GameMenu* menu = GameMenu::instance;
        EXPECT_EQ(menu->touchController->ActiveSelf(), false) << "touch " << touch;
        EXPECT_EQ(battle->touchBackButton->ActiveSelf(), touch);

        PlayUntil([this] { return !game->battleActive; }, 180);
        EXPECT_FALSE(game->battleActive) << "the battle never ended\n" << Logged();
        EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
        EXPECT_TRUE(log.Contains("[Battle] Victory")) << Logged();
        EXPECT_LT(mira->currentHP, mira->maxHP) << "the hits Mira took stay with her";
        EXPECT_GT(mira->currentHP, 0);
        EXPECT_FALSE(battle->battleScene->ActiveSelf());
        EXPECT_EQ(Scenes::ActiveName(), "WindyMeadow");
        EXPECT_EQ(menu->touchController->ActiveSelf(), touch)
            << "the stick comes back in touch play";
        Frames(2);
        EXPECT_TRUE(PlayerController::instance->canMove);
    }
}

TEST_F(MeadowBattleTest, ALostBattleEndsInTheGameOverSceneWhichLeadsBackToTheTitle) {
    for (bool touch : {false, true}) {
        Start(touch);
        mira->currentHP = 1;
        EventManager& events = *EventManager::instance;
        QuestManager& quests = *QuestManager::instance;
        ChestManager& chests = *ChestManager::instance;
        events.MarkEventComplete("Elder Asked For Help");
        quests.MarkQuestStarted("Wynn's Lost Net");
        quests.MarkQuestComplete("Wynn's Lost Net");
        chests.MarkChestOpened("meadow_coins");
        WalkIntoAnEncounter();
        ASSERT_TRUE(battle->battleActive) << Logged();
        PlayUntil([] { return Scenes::ActiveName() == "GameOver"; }, 60);
        ASSERT_EQ(Scenes::ActiveName(), "GameOver") << Logged();
        EXPECT_TRUE(log.Contains("[Battle] The party fell: game over"));
        EXPECT_FALSE(events.CheckIfComplete("Elder Asked For Help")) << "the marks are forgotten";
        EXPECT_FALSE(quests.CheckIfComplete("Wynn's Lost Net"));
        EXPECT_TRUE(quests.CheckIfStarted("Wynn's Lost Net")) << "but started quests stay";
        EXPECT_FALSE(chests.CheckIfOpened("meadow_coins"));
        EXPECT_FALSE(game->battleActive);
        EXPECT_EQ(mira->currentHP, 1) << "a game over copies nothing back";
        Frames(5);
        if (touch) {
            Tap(640, 580);  // "Back to the Title"
        } else {
            Hold("Vertical", -1, 1);  // from "Load Last Save" down
            Frames(1);
            Press();
        }
        Frames(3);
        EXPECT_EQ(Scenes::ActiveName(), "Title") << "touch " << touch;
    }
}

// The meadow's entrance saves the auto-save slot; a lost battle then offers it again.
TEST_F(MeadowBattleTest, ALostBattleOffersTheLastSaveWhichPutsThePartyBackWhereItWas) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        Start(touch);
        PlayerController::instance->Owner().SetPosition({47.5, -23, 0});  // at the entrance
        Frames(2);
        WalkTo({43.5f, -23});
        Frames(2);
        ASSERT_EQ(Prefs::GetString("Current_Scene_Slot0", ""), "WindyMeadow") << Logged();
        const float savedX = Prefs::GetFloat("Player_Position_x_Slot0", 0);
        const int savedHP = mira->currentHP;

        PlayerController::instance->Owner().SetPosition({40, -29, 0});
        Frames(2);
        mira->currentHP = 1;
        WalkIntoAnEncounter();
        PlayUntil([] { return Scenes::ActiveName() == "GameOver"; }, 60);
        ASSERT_EQ(Scenes::ActiveName(), "GameOver") << Logged();
        Frames(5);
        Press("RPGQuestJournal");
        Press("RPGMenuPC");
        EXPECT_FALSE(game->questJournalActive || game->gameMenuOpen) << "no menu over it";
        SceneObject& load = *Objects::Find("Canvas")->FindChild("Buttons/Load");
        const SceneObject* selected = Objects::FindFirst<SelectionOwner>()->Selected();
        EXPECT_EQ(selected, touch ? nullptr : &load) << "the focus rests on the load button";
        if (touch)
            TapOn(*load.GetComponent<Button>());
        else
            Press();
        Frames(2);
        ASSERT_EQ(Scenes::ActiveName(), "Loading");
        PlayUntil([] { return Scenes::ActiveName() == "WindyMeadow"; }, 3);
        ASSERT_EQ(Scenes::ActiveName(), "WindyMeadow") << Logged();
        Frames(2);
        EXPECT_EQ(PlayerController::instance->Owner().Position().x, savedX);
        EXPECT_EQ(mira->currentHP, savedHP) << "the saved party, not the fallen one";
        EXPECT_EQ(menuShown(), touch) << "touch play has its controls back";
        EXPECT_TRUE(PlayerController::instance->canMove);
    }
}

TEST_F(MeadowBattleTest, TheEmberWraithWaitsInTheGrottoAndCannotBeFled) {
    battleLog = true;
    Play("LanternGrotto");
    BattleManager* wraithBattle = BattleManager::instance;
    ASSERT_TRUE(wraithBattle && PlayerController::instance) << Logged();
    PlayerController::instance->Owner().SetPosition({33, -7.5, 0});  // onto its spot
    Frames(100);
    ASSERT_TRUE(wraithBattle->battleActive) << Logged();
    EXPECT_TRUE(wraithBattle->noRetreat);
    ASSERT_EQ(wraithBattle->activeBattlers.size(), 2u);
    BattleCharacter& wraith = *wraithBattle->activeBattlers[1];
    EXPECT_EQ(wraith.characterName, "Ember Wraith");
    EXPECT_EQ(wraith.maxHP, 300) << "normal difficulty";
    wraith.currentHp = 160;  // Mira's next blow takes it below its first threshold
    for (int frame = 0; frame < 600 && wraith.currentHp > 150; ++frame)
        Frames(1);
    Frames(1);
    EXPECT_EQ(wraithBattle->battlePrompts->notificationText->text,
              "Ember Wraith: The lantern's flame... it burns me!");
    EXPECT_FALSE(Objects::Find("Ember Wraith")) << "its spot starts no second battle";
}

}  // namespace rpg::test
