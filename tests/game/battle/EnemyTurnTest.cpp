#include <gtest/gtest.h>

#include "platform/Random.h"
#include "tests/game/battle/BattleFixture.h"

namespace rpg::test {

// The enemy's turn, poison and silence at the start of a turn, and the overlaps of timed turns.
class EnemyTurnTest : public BattleFixture {
  protected:
    Skill& Cure() {
        Skill& cure = MakeSkill("Mend", 0);
        cure.skill.healStatusEffects = true;
        return cure;
    }
};

TEST_F(EnemyTurnTest, AnEnemyPicksItsSkillsEvenlyAndOnlyStandingTargets) {
    Random::Seed(11);
    Begin({"Slime", "Bat"});  // order: Bat, Hero, Slime, Mage
    BattleCharacter& bat = At(3);
    bat.skills = {hit, &Cure()};
    int cures = 0, onHero = 0, onMage = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        TurnOf(3);
        At(0).currentHp = At(1).currentHp = 100;
        bat.poisoned = true;
        battle->EnemyAttack();
        cures += !bat.poisoned;
        onHero += At(0).currentHp < 100;
        onMage += At(1).currentHp < 100;
    }
    EXPECT_NEAR(cures, draws / 2, 100) << "each of two skills half the time";
    EXPECT_EQ(cures + onHero + onMage, draws) << "a cure hurts nobody, an attack one member";
    EXPECT_NEAR(onHero, onMage, 150) << "both members as likely";

    At(1).currentHp = 0;
    bat.skills = {hit};
    for (int i = 0; i < 200; ++i) {
        TurnOf(3);
        At(0).currentHp = 100;
        battle->EnemyAttack();
        ASSERT_LT(At(0).currentHp, 100) << "the one standing member takes every attack";
        ASSERT_EQ(At(1).currentHp, 0) << "a fallen member is never a target";
    }
}

TEST_F(EnemyTurnTest, AnEnemyTurnActsAfterTwoPointTwoSecondsAndPassesAtThreePointTwo) {
    mage->Owner().SetActive(false);
    Begin({"Bat"});  // order: Bat, Hero
    ASSERT_EQ(Current(), 1);
    Seconds(2.1f);
    EXPECT_EQ(At(0).currentHp, 100);
    Seconds(0.2f);
    EXPECT_LT(At(0).currentHp, 100) << "hit at 2.2 s";
    EXPECT_EQ(Current(), 1);
    Seconds(1);
    EXPECT_EQ(Current(), 0) << "the Hero's turn at 3.2 s";
    EXPECT_TRUE(battle->CommandsOpen());
}

TEST_F(EnemyTurnTest, ASilencedEnemyLosesItsTurnUntilTheSilenceRunsOut) {
    mage->Owner().SetActive(false);
    Begin({"Slime"});  // order: Hero, Slime
    BattleCharacter& slime = At(1);
    slime.silenced = true;
    slime.silenceDuration = 2;
    battle->NextTurn();
    EXPECT_EQ(slime.silenceDuration, 1) << "counted down as its turn begins";
    EXPECT_TRUE(slime.silenced);
    Seconds(3.3f);
    EXPECT_EQ(At(0).currentHp, 100) << "a silenced enemy does not attack";
    EXPECT_EQ(battle->battlePrompts->notificationText->text,
              "Slime is silenced and can not attack!");
    EXPECT_EQ(Current(), 0);
    battle->NextTurn();
    EXPECT_FALSE(slime.silenced) << "the last turn of silence ends before it acts";
    Seconds(3.3f);
    EXPECT_LT(At(0).currentHp, 100);
}

TEST_F(EnemyTurnTest, PoisonStrikesAtTheStartOfEachTurnOfThePoisoned) {
    const struct {
        int maxHP;
        bool infiniteHP;
        int damage;
    } cases[] = {{95, false, 9}, {5, false, 0}, {95, true, 0}};
    for (const auto& c : cases) {
        engine.reset();
        SetUp();
        game->infiniteHP = c.infiniteHP;
        mage->Owner().SetActive(false);
        Begin({"Slime"});  // order: Hero, Slime
        At(0).maxHP = At(0).currentHp = c.maxHP;
        At(0).poisoned = true;
        TurnOf(1);
        battle->NextTurn();
        EXPECT_FALSE(battle->CommandsOpen()) << "held until the poison has struck";
        Seconds(1.05f);
        EXPECT_EQ(At(0).currentHp, c.maxHP - c.damage) << c.maxHP << " " << c.infiniteHP;
        EXPECT_EQ(battle->battlePrompts->notificationText->text, "Hero takes poison damage!");
        EXPECT_TRUE(battle->CommandsOpen());
    }
}

TEST_F(EnemyTurnTest, AnEnemyFallingToPoisonAtItsTurnStartHandsTheTurnOnAndLosesItsAction) {
    Begin({"Slime", "Bat"});  // order: Bat, Hero, Slime, Mage
    TurnOf(0);
    BattleCharacter& slime = At(2);
    slime.poisoned = true;
    slime.currentHp = 3;
    At(1).silenced = true;  // Mage: its turn begins properly when it comes early
    At(1).silenceDuration = 2;
    battle->NextTurn();
    ASSERT_EQ(Current(), 2);
    Seconds(1.05f);
    EXPECT_EQ(Current(), 1) << "the Mage's turn";
    EXPECT_EQ(At(1).silenceDuration, 1) << "the Mage's turn began with its countdown";
    Frames(1);
    EXPECT_TRUE(battle->currentTurnIndicator[1]->ActiveSelf()) << "its marker in the panel";
    Seconds(3);
    EXPECT_EQ(Logged("Slime used"), 0u) << "the Slime's turn did not act for anyone";
    EXPECT_EQ(At(0).currentHp, 100);
    EXPECT_EQ(At(1).currentHp, 100);
    EXPECT_EQ(Current(), 1) << "and did not pass the Mage's turn";
}

TEST_F(EnemyTurnTest, TheLastEnemyFallingToPoisonEndsTheBattleOnce) {
    mage->Owner().SetActive(false);
    Begin({"Slime"});  // order: Hero, Slime
    At(1).poisoned = true;
    At(1).currentHp = 1;
    battle->NextTurn();
    Seconds(1.05f);
    EXPECT_FALSE(battle->battleActive);
    battle->UpdateBattle();
    battle->NextTurn();
    Seconds(4);
    EXPECT_EQ(Logged("[Battle] Victory"), 1u);
    EXPECT_EQ(Logged("Slime used"), 0u);
    EXPECT_FALSE(game->battleActive) << "the map came back once";
}

TEST_F(EnemyTurnTest, AnEnemyTurnPassedOnByADialogActsForNobodyElse) {
    DialogManager& dialogs = Dialogs();
    mage->Owner().SetActive(false);
    Begin({"Bat"});  // order: Bat, Hero
    Seconds(1);
    dialogs.ShowDialogAuto({}, {"A hook of the battle speaks."}, false);
    dialogs.HandleDialog();
    ASSERT_EQ(Current(), 0) << "the closing dialog passed the Bat's turn";
    Seconds(3);
    EXPECT_EQ(Logged(" used "), 0u) << "the Bat's timed turn did not act for the Hero";
    EXPECT_EQ(At(0).currentHp, 100);
    EXPECT_EQ(Current(), 0) << "nor pass the Hero's turn";
}

}  // namespace rpg::test
