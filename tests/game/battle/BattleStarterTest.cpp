/*
 * Hands contact events and walking input to one battle zone, then checks whether, when and with
 * which team a battle starts. Two flags matter: the game's battleActive is set as soon as an
 * encounter begins, while the battle's own follows about a second and a half later, after the
 * fade. SetUp gives the zone its rates before the first frame, because the first countdown is
 * drawn in that frame. The tests change the zone's fields afterwards and then send the contact.
 */
#include <gtest/gtest.h>

#include <map>

#include "Scripts/battle/BattleStarter.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "tests/game/battle/BattleFixture.h"

namespace rpg::test {

// Battle zones: the walking countdown, the fixed battles on entering and leaving, and the start
// sequence that hands the battle to the controller.
class BattleStarterTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        player = engine->CreateObject("Player");
        player->SetTag("Player");
        player->AddComponent<PlayerController>();
        zone = engine->CreateObject("Zone")->AddComponent<BattleStarter>();
        // All four rates differ, so a test can tell from a value which of them was used.
        zone->encounterRate = 5;
        zone->encounterRateEasy = 20;
        zone->encounterRateNormal = 10;
        zone->encounterRateHard = 4;
        zone->battleMusic = 6;
        // The only team is a Slime and a Bat, worth 12 XP, 30 gold and a Potion.
        zone->randomBattles = {BattleType{{"Slime", "Bat"}, 12, 30, {"Potion"}, {}}};
        // Seeded before the frame in which the zone draws its countdown, so that each run draws
        // the same values.
        Random::Seed(3);
        Frames(1);
    }
    // Calls the zone's handlers directly, so no position or collision is involved. The type needs
    // its namespace here because the method's own name hides it.
    void Contact(bool enter) {
        rpg::Contact contact{*player, true, {}};
        enter ? zone->OnContactEnter(contact) : zone->OnContactExit(contact);
    }
    // The axis keeps its value until it is set again, so a test must call Walk(0) to stop the
    // player.
    void Walk(float horizontal) { engine->Input().Devices().SetAxis("Horizontal", horizontal); }

    SceneObject* player = nullptr;
    BattleStarter* zone = nullptr;
};

TEST_F(BattleStarterTest, TheFirstWalkComesFromTheSceneRateAndTheRestFromTheDifficulty) {
    EXPECT_GE(zone->countdown, 1);
    // A draw from the normal rate could reach 10, so the limit of 5 ties the first countdown to
    // the scene's rate, although the rate itself already reads 10.
    EXPECT_LE(zone->countdown, 5) << "drawn before the rate changes";
    EXPECT_EQ(zone->encounterRate, 10) << "normal difficulty";
}

TEST_F(BattleStarterTest, TheCountdownRunsOnlyWhileThePlayerMayWalkAndWalks) {
    Contact(true);
    zone->countdown = 1;
    Frames(30);
    EXPECT_EQ(zone->countdown, 1) << "standing still";
    Walk(1);
    game->dialogActive = true;
    Frames(30);
    EXPECT_EQ(zone->countdown, 1) << "held by a dialog";
    // The axis is still held from before, so closing the dialog is enough to start the count: 30
    // frames of a sixtieth of a second take 1 down to 0.5.
    game->dialogActive = false;
    Frames(30);
    EXPECT_NEAR(zone->countdown, 0.5f, 0.03f);
    Walk(0);
    VirtualInput::SetAxis("Vertical", -1);
    // The remaining 0.5 needs 30 frames; one more covers rounding. The battle's start also draws a
    // new countdown, checked below against 3 to 10.
    Frames(31);
    EXPECT_TRUE(game->battleActive) << "the touch stick walks too";
    EXPECT_GE(zone->countdown, 3);
    EXPECT_LE(zone->countdown, 10);
    VirtualInput::SetAxis("Vertical", 0);
}

TEST_F(BattleStarterTest, ASuppressedEncounterStillDrawsTheNextCountdown) {
    game->noEncounters = true;
    Contact(true);
    zone->countdown = 0.1f;
    Walk(1);
    // The countdown runs out after about 6 frames. The other 4 take less than 0.07 from the new
    // draw, which is why the limit below is 2.9 and not 3.
    Frames(10);
    EXPECT_GE(zone->countdown, 2.9f) << "drawn again from 3 to 10 when it ran out";
    EXPECT_FALSE(game->battleActive);
}

TEST_F(BattleStarterTest, EnteringStartsTheBattleAfterTheFadeWithThePickedTeam) {
    zone->activateOnEnter = true;
    zone->singleBattle = true;
    zone->noRetreat = true;
    zone->unbeatable = true;
    Contact(true);
    EXPECT_FALSE(zone->inArea);
    EXPECT_TRUE(game->battleActive) << "the player stops at once";
    EXPECT_EQ(battle->rewardXP, 12);
    EXPECT_EQ(battle->rewardGold, 30);
    EXPECT_EQ(battle->rewardItems, (std::vector<std::string>{"Potion"}));
    EXPECT_EQ(battle->battleMusic, 6);
    // This wait and the next one close in on the start from both sides: not yet at 1.45 seconds,
    // but running at 1.55.
    Seconds(1.45f);
    EXPECT_FALSE(battle->battleActive) << "the screen is still fading";
    Seconds(0.1f);
    EXPECT_TRUE(battle->battleActive);
    // The two party members plus the Slime and the Bat.
    EXPECT_EQ(battle->activeBattlers.size(), 4u);
    EXPECT_TRUE(battle->noRetreat && battle->unbeatable);
    EXPECT_FALSE(zone->Owner().ActiveSelf()) << "a single battle's zone goes";
}

TEST_F(BattleStarterTest, EveryBattleStartTellsTheRewardScreenItsQuest) {
    auto* reward = engine->CreateObject("Rewards")->AddComponent<RewardScreen>();
    Frames(1);
    zone->activateOnEnter = true;
    zone->completeQuest = true;
    zone->QuestToComplete = "Relight the Lantern";
    Contact(true);
    // Long enough to pass the fade, after which the reward screen has the quest.
    Seconds(1.6f);
    EXPECT_TRUE(reward->markQuestComplete);
    EXPECT_EQ(reward->questToMark, "Relight the Lantern");
    // Ends the first battle so that the next contact can start another from the same zone.
    battle->ResetBattleScene();
    zone->completeQuest = false;
    zone->QuestToComplete = "";
    Contact(true);
    Seconds(1.6f);
    EXPECT_FALSE(reward->markQuestComplete) << "the next battle overwrites it";
    EXPECT_EQ(reward->questToMark, "");
}

TEST_F(BattleStarterTest, LeavingStartsTheBattleOfAnExitZone) {
    zone->activateOnExit = true;
    Contact(true);
    EXPECT_TRUE(zone->inArea) << "an exit zone counts down while the player is inside";
    EXPECT_FALSE(game->battleActive);
    Contact(false);
    EXPECT_TRUE(game->battleActive);
}

TEST_F(BattleStarterTest, AnExitZoneWithoutARateWaitsForThePlayerToLeave) {
    zone->activateOnExit = true;
    // Set after SetUp's frame, in which the difficulty's rate replaced the scene's. With the
    // countdown at 0 as well, two seconds of walking must still start nothing.
    zone->encounterRate = 0;
    zone->countdown = 0;
    Contact(true);
    Walk(1);
    Frames(120);
    EXPECT_FALSE(game->battleActive) << "no random encounter inside";
    Walk(0);
    Contact(false);
    EXPECT_TRUE(game->battleActive);
}

TEST_F(BattleStarterTest, EachTeamOfAZoneIsPickedAsOftenAsTheOthers) {
    zone->activateOnEnter = true;
    zone->randomBattles = {BattleType{{"Slime"}, 1, 10, {}, {}}, BattleType{{"Bat"}, 2, 20, {}, {}},
                           BattleType{{"Wolf"}, 3, 30, {}, {}}};
    std::map<int, int> picked;
    // No frame runs in this loop, so the contacts pick a team and set its rewards without a battle
    // ever getting under way.
    for (int i = 0; i < 3000; ++i) {
        Contact(true);
        // XP names the team, and gold is ten times the XP in each, so rewards mixed from two teams
        // would fail here.
        ASSERT_EQ(battle->rewardGold, battle->rewardXP * 10) << "rewards of the picked team";
        ++picked[battle->rewardXP];
    }
    // 3000 picks over three teams give 1000 each on average. The spread of such a count is about
    // 26, so a margin of 100 leaves ample room for chance.
    for (int team : {1, 2, 3})
        EXPECT_NEAR(picked[team], 1000, 100) << "team " << team;
}

}  // namespace rpg::test
