/*
 * Plays whole battles from the first step in the grass to the scene that follows, checking what a
 * battle leaves behind in the game state. The first three tests run twice in one body, with the
 * keys and then by touch, and start the meadow anew for each pass. They walk until an encounter
 * starts, let FightUntil play until a condition holds, and then look at the scene, the flags and
 * Mira's hit points. The last test sets the player down on a fixed battle in the grotto instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/SelectionOwner.h"
#include "tests/scenario/BattleScenario.h"

namespace rpg::test {

// The Windy Meadow as it ships, played with the keys and with the touch controls: Mira walks to
// and fro in the tall grass by the village until its monsters jump out, and attacks until the
// battle ends.
class MeadowBattleTest : public BattleScenario {
  protected:
    void Start(bool touch) { StartInMeadow(touch); }
    static bool menuShown() { return GameMenu::instance->touchController->ActiveSelf(); }
};

// Follows a won battle through its two flags: the one in the battle manager drops when the
// fighting ends, while the one in the game state is checked only after the reward screen has been
// closed and a few frames have passed.
TEST_F(MeadowBattleTest, AnEncounterInTheTallGrassIsFoughtToItsEnd) {
    for (bool touch : {false, true}) {
        Start(touch);
        WalkIntoAnEncounter();
        ASSERT_TRUE(battle->battleActive) << "no encounter in 40 seconds of walking\n" << Logged();
        EXPECT_TRUE(game->battleActive);
        EXPECT_GE(battle->activeBattlers.size(), 2u) << "Mira and at least one monster";
        const GameMenu* menu = GameMenu::instance;
        // The walking controls are hidden during a battle in both modes, whereas the back button
        // shows in touch play only.
        EXPECT_EQ(menu->touchController->ActiveSelf(), false) << "touch " << touch;
        EXPECT_EQ(battle->touchBackButton->ActiveSelf(), touch);

        FightUntil([this] { return !battle->battleActive; }, 180);
        CloseTheRewardScreen();
        Frames(8);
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
        // With a single hit point left, the first blow that does damage fells Mira, so the battle
        // is lost quickly.
        mira->currentHP = 1;
        // These references are taken in the meadow and used again in the GameOver scene, so the
        // three managers have to outlive the change of scene.
        EventManager& events = *EventManager::instance;
        QuestManager& quests = *QuestManager::instance;
        ChestManager& chests = *ChestManager::instance;
        // One mark of each kind is set, and the quest is both started and completed, so that the
        // checks below can tell what a game over clears from what it leaves alone.
        events.MarkEventComplete("Elder Asked For Help");
        quests.MarkQuestStarted("Wynn's Lost Net");
        quests.MarkQuestComplete("Wynn's Lost Net");
        chests.MarkChestOpened("meadow_coins");
        WalkIntoAnEncounter();
        ASSERT_TRUE(battle->battleActive) << Logged();
        FightUntil([] { return Scenes::ActiveName() == "GameOver"; }, 60);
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
        // The walk leads four units to the left, from 47.5 to 43.5, and the save has to happen on
        // the way.
        PlayerController::instance->Owner().SetPosition({47.5, -23, 0});  // at the entrance
        Frames(2);
        WalkTo({43.5f, -23});
        Frames(2);
        ASSERT_EQ(Prefs::GetString("Current_Scene_Slot0", ""), "WindyMeadow") << Logged();
        // The position is read from the slot and not from the player, who may have walked on since
        // the save.
        const float savedX = Prefs::GetFloat("Player_Position_x_Slot0", 0);
        const int savedHP = mira->currentHP;

        // The place and the hit points both change after the save. If they match the saved values
        // again at the end, these came from the slot and not from what the party last had.
        PlayerController::instance->Owner().SetPosition({40, -29, 0});
        Frames(2);
        mira->currentHP = 1;
        WalkIntoAnEncounter();
        FightUntil([] { return Scenes::ActiveName() == "GameOver"; }, 60);
        ASSERT_EQ(Scenes::ActiveName(), "GameOver") << Logged();
        Frames(5);
        // Both keys are pressed in the touch pass as well, since neither screen may open over the
        // GameOver scene in either mode.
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
        // Loading a save passes through a scene of its own, so the meadow is awaited afterwards
        // rather than expected at once.
        ASSERT_EQ(Scenes::ActiveName(), "Loading");
        PlayUntil([] { return Scenes::ActiveName() == "WindyMeadow"; }, 3);
        ASSERT_EQ(Scenes::ActiveName(), "WindyMeadow") << Logged();
        Frames(2);
        // The comparison is exact: the player must stand on the stored x and must not have moved
        // in the frames since the load.
        EXPECT_EQ(PlayerController::instance->Owner().Position().x, savedX);
        EXPECT_EQ(mira->currentHP, savedHP) << "the saved party, not the fallen one";
        EXPECT_EQ(menuShown(), touch) << "touch play has its controls back";
        EXPECT_TRUE(PlayerController::instance->canMove);
    }
}

TEST_F(MeadowBattleTest, TheEmberWraithWaitsInTheGrottoAndCannotBeFled) {
    battleLog = true;
    Play("LanternGrotto");
    // This test begins with Play rather than StartInMeadow, so it fills the fixture's battle
    // pointer itself before calling FightUntil.
    BattleManager* wraithBattle = battle = BattleManager::instance;
    ASSERT_TRUE(wraithBattle && PlayerController::instance) << Logged();
    PlayerController::instance->Owner().SetPosition({33, -7.5, 0});  // onto its spot
    Frames(100);
    ASSERT_TRUE(wraithBattle->battleActive) << Logged();
    EXPECT_TRUE(wraithBattle->noRetreat);
    ASSERT_EQ(wraithBattle->activeBattlers.size(), 2u);
    BattleCharacter& wraith = *wraithBattle->activeBattlers[1];
    EXPECT_EQ(wraith.characterName, "Ember Wraith");
    EXPECT_EQ(wraith.maxHP, 580) << "normal difficulty";
    wraith.currentHp = 160;  // Mira's next blow takes it below its first threshold
    // From 160, ten points of damage are enough to meet this condition. The extra frame below
    // comes before the prompt's text is read.
    FightUntil([&] { return wraith.currentHp <= 150; }, 10);
    Frames(1);
    EXPECT_EQ(wraithBattle->battlePrompts->notificationText->text,
              "Ember Wraith: The lantern's flame... it burns me!");
    EXPECT_FALSE(Objects::Find("Ember Wraith")) << "its spot starts no second battle";
}

}  // namespace rpg::test
