#include <gtest/gtest.h>

#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Button.h"
#include "platform/Objects.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The end of the sample game, by keys and by touch: the Ember Wraith falls in the grotto, its
// ember opens the cliff stair, the lantern is relit in the lighthouse, the elder says farewell,
// the credits roll and a fresh game begins from the title.
class EndingTest : public ScenarioFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { mobile = GetParam(); }

    static Vec3 PlayerAt() { return PlayerController::instance->Owner().Position(); }
    static bool Done(const std::string& event) {
        return EventManager::instance->CheckIfComplete(event);
    }
    static bool Shown(const std::string& path) {
        SceneObject* object = Objects::Find(path.substr(0, path.find('/')));
        if (object && path.find('/') != std::string::npos)
            object = object->FindChild(path.substr(path.find('/') + 1));
        return object && object->ActiveInHierarchy();
    }
    static std::string Speaking() {
        const DialogManager* dialogs = DialogManager::instance;
        return GameManager::instance->dialogActive ? dialogs->dialogText->text : "";
    }
    void Walk(Vec2 to) {
        ASSERT_TRUE(WalkTo(to)) << "stuck at " << PlayerAt().x << ", " << PlayerAt().y;
    }
    template <class Until>
    void FramesUntil(Until until, int seconds) {
        for (int i = 0; i < seconds * 60 && !until(); ++i)
            Frames(1);
    }
    // By touch, what the confirm key does in battle is a tap: the attack and its first target,
    // or the reward screen's close button.
    void TapTheBattlesButtons(const BattleManager& battle) {
        for (const Ref<Button>& button : {battle.attackButton, battle.targetEnemyMenuButton0,
                                          RewardScreen::instance->closeButton})
            if (button->Owner().ActiveInHierarchy() && button->IsInteractable()) TapOn(*button);
    }
    // The wraith is left with one HP; the party fights on (confirming whatever the battle asks)
    // until it is back on the map.
    void WinTheBossBattle() {
        BattleManager* battle = BattleManager::instance;
        FramesUntil([battle] { return battle->battleActive; }, 5);
        ASSERT_TRUE(battle->battleActive) << Logged();
        ASSERT_EQ(battle->activeBattlers.size(), 2u);
        battle->activeBattlers[1]->currentHp = 1;
        GameManager* game = GameManager::instance;
        for (int i = 0; i < 90 && game->battleActive; ++i) {
            Confirm();
            if (mobile) TapTheBattlesButtons(*battle);
            Frames(20);
        }
        ASSERT_FALSE(game->battleActive) << Logged();
        ASSERT_TRUE(log.Contains("[Battle] Victory")) << Logged();
    }
};

TEST_P(EndingTest, FromTheWraithsFallThroughTheLighthouseAndTheCreditsToAFreshTitle) {
    battleLog = true;
    Play("LanternGrotto");
    Ref<GameManager> oldGame = GameManager::instance;
    Ref<PlayerController> oldPlayer = PlayerController::instance;
    oldGame->currentGold = 777;

    // The nest: walking up into the wraith starts the battle.
    PlayerController::instance->Owner().SetPosition({33, -9.5, 0});
    Frames(2);
    Walk({33, -7.7f});
    WinTheBossBattle();
    EXPECT_FALSE(Shown("Map/Ember Wraith")) << "no second battle";
    ASSERT_TRUE(Shown("Story/Wraith's Ember")) << "the wraith left its ember";
    EXPECT_FALSE(Done("Ember Wraith Defeated")) << "not until it is taken";
    EXPECT_FALSE(Shown("Story/Cliff Stair"));

    Confirm();
    EXPECT_EQ(Speaking(),
              "Where the wraith fell, one ember still glows: the lighthouse's stolen flame.");
    ASSERT_TRUE(TalkThrough());
    EXPECT_TRUE(Done("Ember Wraith Defeated"));
    EXPECT_FALSE(Shown("Story/Wraith's Ember"));
    ASSERT_TRUE(Shown("Story/Cliff Stair"));

    // Up the cliff stair behind the nest, into the lighthouse.
    // Held in the stair's doorway, the player stops before the second-long fade ends the walk.
    WalkTo({33.5f, -1.4f}, 110);
    FramesUntil([] { return Scenes::ActiveName() == "Lighthouse"; }, 3);
    ASSERT_EQ(Scenes::ActiveName(), "Lighthouse") << Logged();
    Frames(2);
    EXPECT_NEAR(PlayerAt().x, 6.5f, 0.01f);
    EXPECT_NEAR(PlayerAt().y, -9.5f, 0.01f);
    EXPECT_FALSE(Shown("Story/Cold Lantern")) << "the ember is here";

    Walk({10, -9.5f});
    Walk({10, -7.85f});
    Confirm();
    EXPECT_EQ(Speaking(), "Mira climbs the winding stair to the lantern room.");
    ASSERT_TRUE(TalkThrough());
    EXPECT_TRUE(Done("Lantern Relit"));
    EXPECT_TRUE(Shown("Story/Lit Lantern"));

    // The closing cut scene: the player is held, the menu and journal stay shut, the elder
    // speaks, and the screen fades into the credits.
    Frames(2);
    EXPECT_TRUE(GameManager::instance->cutSceneActive);
    Vec3 held = PlayerAt();
    Hold("Horizontal", -1, 30);
    EXPECT_EQ(PlayerAt(), held) << "locked";
    Press("RPGQuestJournal");
    EXPECT_FALSE(GameManager::instance->questJournalActive);
    FramesUntil([] { return GameManager::instance->dialogActive; }, 3);
    EXPECT_EQ(Speaking(),
              "Look at it, Mira. Light on the water again, for every boat between here and the "
              "horizon.");
    ASSERT_TRUE(TalkThrough());
    EXPECT_TRUE(Done("Elder's Farewell"));
    FramesUntil([] { return Scenes::ActiveName() == "Credits"; }, 4);
    ASSERT_EQ(Scenes::ActiveName(), "Credits") << Logged();

    // The credits, once faded in: one confirm (or a tap anywhere) ends them.
    Frames(40);
    EXPECT_FALSE(GameMenu::instance->touchController->ActiveSelf());
    Press("RPGMenuPC");
    EXPECT_FALSE(GameManager::instance->gameMenuOpen) << "no menu over the credits";
    if (mobile)
        TapOn(*Objects::Find("Canvas")->FindChild("Background")->GetComponent<Button>());
    else
        Press();
    EXPECT_TRUE(Shown("Canvas/Closing"));
    FramesUntil([] { return Scenes::ActiveName() == "Title"; }, 5);
    ASSERT_EQ(Scenes::ActiveName(), "Title");
    Frames(40);
    EXPECT_FALSE(oldGame || oldPlayer) << "the game's objects were torn down";

    // A new game starts with the starting values and its opening.
    StartNewGame();
    ASSERT_EQ(Scenes::ActiveName(), "Brinecliff") << Logged();
    Frames(5);
    GameManager& game = *GameManager::instance;
    EXPECT_EQ(game.currentGold, 100);
    EXPECT_EQ(game.itemsHeld[0], "Potion");
    EXPECT_EQ(game.numberOfItems[0], 2);
    EXPECT_TRUE(game.characterSlots[0]->ActiveSelf());
    EXPECT_FALSE(game.characterSlots[1]->ActiveSelf()) << "Tobin has not joined";
    EXPECT_FALSE(Done("Lantern Relit") || Done("Ember Wraith Defeated"));
    EXPECT_FALSE(QuestManager::instance->CheckIfStarted("Relight the Lantern"));
    EXPECT_TRUE(Shown("Story/Opening/Dark Lighthouse")) << "the opening plays";
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, EndingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

}  // namespace rpg::test
