/*
 * Follows a battle from its setup through the passing of turns to its outcome. Most tests change
 * members, templates or slots before Begin, because the battlers take their values from them
 * there, and change the battlers themselves afterwards. UpdateBattle and NextTurn are then called
 * directly to force a decision at a known moment, while waits in seconds let the delayed parts
 * finish.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/battle/CustomEnemyPosition.h"
#include "platform/Objects.h"
#include "tests/game/battle/BattleFixture.h"

namespace rpg::test {

// Setting up a battle, the status panel, passing turns and the battle's outcomes.
class BattleLoopTest : public BattleFixture {};

TEST_F(BattleLoopTest, SetupMatchesThePartyByNameSharesSkillsAndFillsEnemiesBySlot) {
    hero->currentHP = 77;
    hero->offenseStrength = 4;
    hero->defenseStrength = 3;
    hero->poisoned = true;
    hero->skills = {hit};
    Begin({"Slime", "", "Bat", "Nobody"});

    // Two party members plus the Slime and the Bat. Battler indices close the gap that the empty
    // slot leaves, so the Bat is battler 3 but stands in slot 2.
    ASSERT_EQ(battle->activeBattlers.size(), 4u) << "no template is named Nobody";
    EXPECT_EQ(battle->playerStats, (std::vector<Ref<CharacterStatus>>{hero, mage}));
    const BattleCharacter& first = At(0);
    EXPECT_EQ(first.characterName, "Hero");
    EXPECT_EQ(first.currentHp, 77);
    EXPECT_EQ(first.weaponStrength, 4);
    EXPECT_EQ(first.armorStrength, 3);
    EXPECT_TRUE(first.poisoned);
    ASSERT_EQ(first.skills.size(), 1u);
    EXPECT_EQ(first.skills[0].Get(), hit) << "the member's own skill definitions";
    EXPECT_EQ(At(1).characterName, "Mage");
    EXPECT_EQ(At(2).Owner().Parent(), battle->enemyPositions[0].Get());
    EXPECT_EQ(At(3).Owner().Parent(), battle->enemyPositions[2].Get()) << "slot 1 stays empty";

    // Agilities Hero 10, Mage 5, Slime 7, Bat 12.
    EXPECT_EQ(battle->turnOrder, (std::vector<int32_t>{3, 0, 2, 1}));
    EXPECT_FALSE(battle->CommandsOpen()) << "an enemy acts first";
    EXPECT_TRUE(battle->battleActive && game->battleActive);

    EXPECT_EQ(battle->characterName[0]->text, "Hero");
    EXPECT_EQ(battle->characterHP[0]->text, "77/100");
    EXPECT_EQ(battle->characterSP[1]->text, "20/20");
    EXPECT_EQ(battle->characterLevel[1]->text, "Lv 1");
    EXPECT_TRUE(battle->poison[0]->ActiveSelf());
    EXPECT_FALSE(battle->poison[1]->ActiveSelf());
    // Changes the battler directly, so the panel has to be refreshed by hand before its text can
    // be compared.
    At(1).currentHp = -5;
    battle->UpdateCharacterStatus();
    EXPECT_EQ(battle->characterHP[1]->text, "0/100") << "below 0 reads as 0";

    // Both arguments differ from the running battle's, so a restart would show in the battler
    // count or in the flag.
    battle->BattleStart({"Wolf"}, true);
    EXPECT_EQ(battle->activeBattlers.size(), 4u) << "a running battle is left as it is";
    EXPECT_FALSE(battle->noRetreat);
}

TEST_F(BattleLoopTest, OnlyTheActivePartyTakesPart) {
    // Without the Mage the Slime moves up to index 1, an index that also belongs to a panel slot.
    mage->Owner().SetActive(false);
    Begin({"Slime"});
    ASSERT_EQ(battle->activeBattlers.size(), 2u);
    EXPECT_EQ(At(1).characterName, "Slime");
    EXPECT_TRUE(battle->CharacterSlot[0]->ActiveSelf());
    EXPECT_FALSE(battle->CharacterSlot[1]->ActiveSelf()) << "slot 1 holds an enemy's index";
}

TEST_F(BattleLoopTest, TheOutcomeFollowsWhoStillStands) {
    // With both sides down the battle still counts as won, and the Hero keeps 0 HP. An unbeatable
    // battle lost at 0 leaves him 1 HP. After a game over the member still has the 100 he entered
    // with.
    const struct {
        int partyHP, enemyHP;
        bool unbeatable;
        const char* logged;
        bool lost;
        int heroAfter;  // copied back, except after a game over
    } cases[] = {
        {0, 0, false, "[Battle] Victory", false, 0},
        {30, 0, false, "[Battle] Victory", false, 30},
        {0, 20, true, "cannot be lost", false, 1},
        {0, 20, false, "game over", true, 100},
    };
    for (const auto& c : cases) {
        // Each case needs a new engine, as the last one may have changed the scene. The log
        // outlives the engine, so without clearing it the second victory would be counted twice.
        engine.reset();
        log.Clear();
        SetUp();
        battle->unbeatable = c.unbeatable;
        Begin({"Slime"});
        At(0).currentHp = At(1).currentHp = c.partyHP;
        At(2).currentHp = c.enemyHP;
        battle->UpdateBattle();
        EXPECT_FALSE(battle->battleActive) << c.logged;
        EXPECT_EQ(Logged(c.logged), 1u);
        // The battle is over at once, but the game's flag, the battler list and the members' HP
        // are checked only after the closing sequence has had 180 frames.
        Seconds(3);
        EXPECT_EQ(Scenes::ActiveName(), c.lost ? "Lost" : "") << c.logged;
        EXPECT_FALSE(game->battleActive);
        EXPECT_TRUE(battle->activeBattlers.empty());
        EXPECT_EQ(hero->currentHP, c.heroAfter) << c.logged;
    }
}

TEST_F(BattleLoopTest, FallenBattlersAreSkippedWrappingAround) {
    Begin({"Slime", "Bat"});  // order: Bat, Hero, Slime, Mage
    At(1).currentHp = 0;      // Mage
    At(3).currentHp = 0;      // Bat
    // The order is {3, 0, 2, 1}, so the search goes from place 3 to place 0, the fallen Bat, and
    // stops at place 1, the Hero.
    battle->currentTurn = 3;  // Mage's place
    battle->UpdateBattle();
    EXPECT_EQ(Current(), 0) << "past Mage, round to Bat, on to Hero";
    EXPECT_TRUE(battle->battleActive);
}

TEST_F(BattleLoopTest, AnOpenDialogHoldsTheTurnAndItsClosingPassesItOnce) {
    DialogManager* dialogs = &Dialogs();
    battle->statusMenu = engine->CreateObject("Status");
    Begin({"Slime"});  // order: Hero, Slime, Mage
    ASSERT_EQ(Current(), 0);

    dialogs->ShowDialogAuto({}, {"The grass rustles."}, false);
    EXPECT_FALSE(battle->statusMenu->ActiveSelf()) << "the dialog covers the status panel";
    // Called twice on purpose: if each held call counted, closing the dialog would move on two
    // places to the Mage, battler 1, instead of one to the Slime, battler 2.
    battle->NextTurn();
    battle->NextTurn();
    EXPECT_EQ(Current(), 0) << "no turn passes while the dialog shows";
    dialogs->HandleDialog();
    EXPECT_FALSE(game->dialogActive);
    EXPECT_EQ(Current(), 2) << "one turn on: the Slime's";
    EXPECT_TRUE(battle->statusMenu->ActiveSelf());
}

TEST_F(BattleLoopTest, TheFirstBattlerStartsWithoutPoisonOrSilenceCountdown) {
    hero->poisoned = true;
    Begin({"Slime"});
    // Silence is set on the battler after Begin, with one turn left, so a single countdown would
    // end it. The poison came from the member and would lower the 100 HP.
    At(0).silenced = true;
    At(0).silenceDuration = 1;
    Seconds(2);
    EXPECT_EQ(At(0).currentHp, 100);
    EXPECT_TRUE(At(0).silenced);
    EXPECT_TRUE(battle->CommandsOpen());
}

TEST_F(BattleLoopTest, EnemySlotsMoveByTheNumberOfEnemies) {
    for (const char* name : {"Slime", "Bat"}) {
        for (const Ref<BattleCharacter>& original : battle->enemyPrefabs) {
            if (original->characterName != name) continue;
            // Added to the templates before Begin, so that the battlers made from them have it.
            // Sets are indexed by the number of enemies minus one: set 1 serves two enemies, with
            // one position per slot.
            auto* custom = original->Owner().AddComponent<CustomEnemyPosition>();
            custom->positionSets[1].positions = {{-1, 2, 0}, {-3, 4, 0}};
        }
    }
    Begin({"Slime", "Bat"});
    EXPECT_EQ(battle->enemyPositions[0]->LocalPosition(), (Vec3{-1, 2, 0}));
    EXPECT_EQ(battle->enemyPositions[1]->LocalPosition(), (Vec3{-3, 4, 0}));
}

TEST_F(BattleLoopTest, WithoutAPositionSetForTheirNumberSlotsStay) {
    // Keeps only set 0, for a single enemy, so two enemies find no set. The slot is moved to {5,
    // 5, 0} beforehand to make any later move visible.
    for (const Ref<BattleCharacter>& original : battle->enemyPrefabs)
        original->Owner().AddComponent<CustomEnemyPosition>()->positionSets.resize(1);
    battle->enemyPositions[1]->SetLocalPosition({5, 5, 0});
    Begin({"Slime", "Bat"});
    EXPECT_EQ(battle->enemyPositions[1]->LocalPosition(), (Vec3{5, 5, 0}));
}

}  // namespace rpg::test
