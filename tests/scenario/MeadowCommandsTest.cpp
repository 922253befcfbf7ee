/*
 * Drives the battle's command menus one input at a time and checks which menu, button or log line
 * each input brings up. MeetSturdyMonsters sets up a battle that lasts long enough, the tests
 * spend their first three turns on chosen commands, and FightUntil finishes the rest. A shared
 * check then follows the reward screen from counting to closing. The keys test relies on the
 * selection moving between buttons, while the taps test expects no selection. A last test leaves
 * by retreating and expects no rewards.
 */
#include <gtest/gtest.h>

#include "Scripts/world/AudioManager.h"
#include "platform/Objects.h"
#include "tests/scenario/BattleScenario.h"

namespace rpg::test {

// A Windy Meadow battle fought through the command menus: a plain attack, a skill on a monster
// and a potion on Mira, then attacks until the monsters fall; the reward screen raises Mira a
// level and closes back into the meadow with its music. Once with the keys, once by taps.
class MeadowCommandsTest : public BattleScenario {
  protected:
    // Mira is hurt and close to her next level; the monsters last past the first three turns.
    void MeetSturdyMonsters(bool touch) {
        // The order matters: Mira's values are set before the encounter so that she enters the
        // battle with them, and the monsters' values after it, because their battlers exist only
        // then.
        StartInMeadow(touch);
        mira->currentHP = 60;
        mira->currentEXP = 95;
        WalkIntoAnEncounter();
        ASSERT_TRUE(battle->battleActive) << "no encounter in 40 seconds of walking\n" << Logged();
        // A battler without a character is a monster. Both its current and its maximum hit points
        // become 70, so it counts as unhurt.
        for (const Ref<BattleCharacter>& battler : battle->activeBattlers)
            if (!battler->character) battler->currentHp = battler->maxHP = 70;
        // Called after the direct writes above, so that it works from the new hit points.
        battle->UpdateCharacterStatus();
    }

    // Checks the reward screen in its order: it opens with the close button locked, counts, shows
    // the new level and unlocks the button, and only closing it pays out the gold and ends the
    // battle for the game state.
    void ExpectTheRewardScreenClosesIntoTheMeadow(bool touch) {
        RewardScreen& reward = *RewardScreen::instance;
        ASSERT_TRUE(PlayUntil([&] { return IsShown(reward.rewardScreen); }, 10)) << Logged();
        EXPECT_TRUE(game->battleActive) << "the player stays still";
        EXPECT_FALSE(reward.closeButton->IsInteractable()) << "locked while counting";
        // With the keys the button already holds the selection while it is locked, so a single
        // press closes the screen once the counting is over.
        EXPECT_EQ(IsSelected(reward.closeButton), !touch);
        EXPECT_EQ(reward.levelText[0]->text, "1") << "the new level shows once counted";
        Frames(121);
        EXPECT_TRUE(reward.closeButton->IsInteractable());
        EXPECT_TRUE(IsShown(reward.levelUpMessage[0])) << "95 + the battle's experience";
        EXPECT_EQ(mira->level, 2);
        EXPECT_EQ(reward.levelText[0]->text, "2");
        // Read after the counting but before the close, because the gold is added by closing: with
        // 50 held and 12 earned it must still be 50 here and 62 afterwards.
        int gold = game->currentGold;
        if (touch)
            TapOn(*reward.closeButton);
        else
            Press();
        EXPECT_FALSE(IsShown(reward.rewardScreen));
        EXPECT_EQ(game->currentGold, gold + reward.goldEarned);
        Frames(8);
        EXPECT_FALSE(game->battleActive);
        EXPECT_TRUE(AudioManager::instance->IsPlaying(2)) << "the meadow's tune";
        EXPECT_EQ(GameMenu::instance->touchController->ActiveSelf(), touch);
        Frames(2);
        EXPECT_TRUE(PlayerController::instance->canMove);
        EXPECT_EQ(log.Count(Log::Level::Error), 0u) << Logged();
    }

    // Plays on until the log holds the text, for at most two seconds.
    bool Logs(const std::string& text) {
        return PlayUntil([&] { return log.Contains(text); }, 2);
    }

    // A finger on the battle's on-screen back button for a frame.
    void PressTheBackButton() {
        const auto* back = battle->touchBackButton->GetComponent<Widget>();
        Rect at = back->ScreenRect();
        // The finger lands in the middle of the button: a left edge of 10 and a width of 80 give x
        // = 50. It stays down for one frame, so the press and the release fall in different
        // frames.
        engine->Input().FingerDown(0, {at.x + at.width / 2, at.y + at.height / 2});
        Frames(1);
        engine->Input().FingerUp(0);
        Frames(1);
    }

    // Gives the count of the first slot that holds potions, or 0 when no slot does.
    int Potions() const {
        for (size_t i = 0; i < game->itemsHeld.size(); ++i)
            if (game->itemsHeld[i] == "Potion") return game->numberOfItems[i];
        return 0;
    }
};

// Each turn starts with the attack button selected, so the steps to the right are counted from
// there: none for attack, one for skill, two for item.
TEST_F(MeadowCommandsTest, ABattleFoughtWithTheKeys) {
    MeetSturdyMonsters(false);
    ASSERT_TRUE(WaitForCommand()) << Logged();
    EXPECT_TRUE(IsSelected(battle->attackButton));
    Press();
    EXPECT_TRUE(IsShown(battle->targetEnemyMenu));
    EXPECT_TRUE(IsSelected(battle->targetEnemyMenuButton0)) << "the first monster";
    Press();
    EXPECT_TRUE(Logs("[Battle] Mira used Attack on "));

    ASSERT_TRUE(WaitForCommand()) << Logged();
    Step("Horizontal", 1);
    ASSERT_TRUE(IsSelected(battle->skillButton));
    Press();
    ASSERT_TRUE(IsShown(battle->skillMenu));
    EXPECT_TRUE(IsSelected(battle->skillButton0));
    EXPECT_EQ(battle->skillDescriptionText->text, "A sweeping cut.") << "Slash, highlighted";
    // Remembered before the skill is confirmed, because its 3 points are taken at that press and
    // not when the target is chosen.
    int sp = battle->CurrentBattler()->currentSP;
    Press();
    EXPECT_EQ(battle->CurrentBattler()->currentSP, sp - 3) << "taken as the target list opens";
    EXPECT_TRUE(IsSelected(battle->targetEnemyMenuButton0));
    Press();
    EXPECT_TRUE(Logs("[Battle] Mira used Slash on "));

    ASSERT_TRUE(WaitForCommand()) << Logged();
    Step("Horizontal", 1);
    Step("Horizontal", 1);
    ASSERT_TRUE(IsSelected(battle->itemButton));
    Press();
    ASSERT_TRUE(IsShown(battle->itemMenu));
    EXPECT_TRUE(IsSelected(battle->itemButton0));
    EXPECT_EQ(battle->battleItemName->text, "Potion");
    // Both numbers are taken before the three presses that pick the potion, choose to use it and
    // choose Mira as its target.
    int potions = Potions(), hp = battle->CurrentBattler()->currentHp;
    Press();
    EXPECT_TRUE(IsSelected(battle->useItemButton));
    Press();
    EXPECT_TRUE(IsSelected(battle->targetCharacterButton1));
    Press();
    // A potion heals 50 but stops at 120: 60 becomes 110, while 80 becomes 120 and not 130. The
    // check follows the press directly, while Mira is still the current battler.
    EXPECT_EQ(battle->CurrentBattler()->currentHp, std::min(hp + 50, 120));
    EXPECT_EQ(Potions(), potions - 1);
    EXPECT_TRUE(log.Contains("[Battle] Mira used Potion on Mira: "));

    FightUntil([this] { return !battle->battleActive; }, 120);
    EXPECT_TRUE(log.Contains("[Battle] Victory")) << Logged();
    ExpectTheRewardScreenClosesIntoTheMeadow(false);
}

// The same three commands as with the keys, but each tap goes straight to its button, so the
// selection must stay empty throughout.
TEST_F(MeadowCommandsTest, ABattleFoughtByTaps) {
    MeetSturdyMonsters(true);
    ASSERT_TRUE(WaitForCommand()) << Logged();
    EXPECT_EQ(Selected(), nullptr) << "nothing is selected in touch play";
    TapOn(*battle->attackButton);
    ASSERT_TRUE(IsShown(battle->targetEnemyMenu));
    EXPECT_EQ(Selected(), nullptr);
    TapOn(*battle->targetEnemyMenuButton0);
    EXPECT_TRUE(Logs("[Battle] Mira used Attack on "));

    ASSERT_TRUE(WaitForCommand()) << Logged();
    TapOn(*battle->skillButton);
    ASSERT_TRUE(IsShown(battle->skillMenu));
    TapOn(*battle->skillButtonsB[0]);
    EXPECT_EQ(battle->skillCost, 3) << "Slash";
    TapOn(*battle->targetEnemyMenuButton0);
    EXPECT_TRUE(Logs("[Battle] Mira used Slash on "));

    ASSERT_TRUE(WaitForCommand()) << Logged();
    TapOn(*battle->itemButton);
    ASSERT_TRUE(IsShown(battle->itemMenu));
    // Backing out must spend nothing and must return to the commands. The attack button being
    // usable again shows this, and the item menu is then opened afresh for the real use.
    PressTheBackButton();
    EXPECT_FALSE(IsShown(battle->itemMenu)) << "the back button steps back";
    EXPECT_TRUE(battle->attackButton->IsInteractable());
    TapOn(*battle->itemButton);
    ASSERT_TRUE(IsShown(battle->itemMenu));
    EXPECT_EQ(Selected(), nullptr);
    int potions = Potions();
    TapOn(*battle->itemButtonsB[0]);
    EXPECT_EQ(battle->battleItemName->text, "Potion");
    TapOn(*battle->useItemButton);
    ASSERT_TRUE(IsShown(battle->targetCharacterMenu));
    TapOn(*battle->targetCharacterButton1);
    EXPECT_EQ(Potions(), potions - 1);
    EXPECT_TRUE(log.Contains("[Battle] Mira used Potion on Mira: "));

    FightUntil([this] { return !battle->battleActive; }, 120);
    EXPECT_TRUE(log.Contains("[Battle] Victory")) << Logged();
    ExpectTheRewardScreenClosesIntoTheMeadow(true);
}

TEST_F(MeadowCommandsTest, ARetreatLeavesWithoutRewardsToTheMeadowsTune) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "by taps" : "with the keys");
        StartInMeadow(touch);
        WalkIntoAnEncounter();
        ASSERT_TRUE(battle->battleActive) << Logged();
        int gold = game->currentGold;
        // Retreat is chosen again each time the commands come back, for at most 20 turns. The loop
        // also ends when no command comes, so the log line checked after it is what proves the
        // escape.
        for (int turn = 0; turn < 20 && WaitForCommand(); ++turn) {
            if (touch) {
                TapOn(*battle->retreatButton);
                continue;
            }
            // Steps right from wherever the selection stands and stops on the retreat button,
            // which must be within three steps.
            for (int step = 0; step < 3 && !IsSelected(battle->retreatButton); ++step)
                Step("Horizontal", 1);
            Press();
        }
        ASSERT_TRUE(log.Contains("the party escapes")) << Logged();
        EXPECT_TRUE(PlayUntil([this] { return !game->battleActive; }, 20));
        EXPECT_FALSE(IsShown(RewardScreen::instance->rewardScreen));
        EXPECT_EQ(game->currentGold, gold);
        EXPECT_TRUE(AudioManager::instance->IsPlaying(2)) << "the meadow's tune";
        Frames(2);
        EXPECT_TRUE(PlayerController::instance->canMove);
    }
}

}  // namespace rpg::test
