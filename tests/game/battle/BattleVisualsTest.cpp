/*
 * Exercises battlers, the damage number and the prompt line one at a time, with a game manager but
 * no battle being fought. Enemy makes a battler that takes its stats from the difficulty flags as
 * it starts; the tests then set its fields, call one method and run frames. Results are read from
 * colours, texts, active flags and the log. A frame is a sixtieth of a second, which is what turns
 * the speeds and times below into frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/battle/BattleCharacter.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/BattleNotification.h"
#include "Scripts/battle/DamageNumber.h"
#include "Scripts/state/GameManager.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// Battlers, the damage number and the prompt line on their own.
class BattleVisualsTest : public EngineFixture {
  protected:
    void SetUp() override {
        Start();
        // The game manager exists and has had a frame before any battler is made, because the
        // battlers read the difficulty from it.
        game = engine->CreateObject("Game")->AddComponent<GameManager>();
        Frames(1);
    }

    // An enemy of 30/40/50 HP, strength 3/4/5 and defence 6/7/8 by difficulty, made while the
    // game is at that difficulty.
    BattleCharacter& Enemy(bool easy, bool normal, bool hard) {
        game->easy = easy;
        game->normal = normal;
        game->hard = hard;
        // The object is held back while its fields are filled in, so the battler starts only at
        // Release, with all its values in place.
        SceneObject* root = engine->CreateHeld("Enemy", nullptr);
        auto* enemy = root->AddComponent<BattleCharacter>();
        // 99 matches none of the difficulty values, so a stat that still reads 99 shows that no
        // difficulty was applied.
        enemy->currentHp = enemy->maxHP = 99;
        enemy->strength = enemy->defense = 99;
        enemy->maxHpEasy = 30, enemy->maxHpNormal = 40, enemy->maxHpHard = 50;
        enemy->strengthEasy = 3, enemy->strengthNormal = 4, enemy->strengthHard = 5;
        enemy->defenseEasy = 6, enemy->defenseNormal = 7, enemy->defenseHard = 8;
        engine->Release(*root);
        return *enemy;
    }

    GameManager* game = nullptr;
};

TEST_F(BattleVisualsTest, AnEnemyTakesTheValuesOfTheLastSetDifficulty) {
    // When several flags are set, the hardest wins: easy with normal gives 40 HP, all three give
    // 50. With no flag set, the enemy keeps its own 99.
    const struct {
        bool easy, normal, hard;
        int hp, strength, defense;
    } cases[] = {{true, false, false, 30, 3, 6}, {false, true, false, 40, 4, 7},
                 {false, false, true, 50, 5, 8}, {true, true, true, 50, 5, 8},
                 {true, true, false, 40, 4, 7},  {false, false, false, 99, 99, 99}};
    // Each case needs a new enemy, since the values are taken once, at its start.
    for (const auto& c : cases) {
        BattleCharacter& enemy = Enemy(c.easy, c.normal, c.hard);
        EXPECT_EQ(enemy.currentHp, c.hp) << c.easy << c.normal << c.hard;
        EXPECT_EQ(enemy.maxHP, c.hp);
        EXPECT_EQ(enemy.strength, c.strength);
        EXPECT_EQ(enemy.defense, c.defense);
    }
    game->hard = true;
    SceneObject* root = engine->CreateHeld("Member", nullptr);
    auto* member = root->AddComponent<BattleCharacter>();
    // Set before Release, so the battler already counts as a party member when it starts. Even at
    // hard difficulty its 12 HP must stay.
    member->character = true;
    member->currentHp = 12;
    engine->Release(*root);
    EXPECT_EQ(member->currentHp, 12) << "a party battler keeps what the setup gives it";
}

TEST_F(BattleVisualsTest, AFallenEnemyFlushesRedFadesOutAndGoesInactive) {
    BattleCharacter& enemy = Enemy(false, true, false);
    auto* sprite = enemy.Owner().AddComponent<SpriteRenderer>();
    enemy.spriteRenderer = sprite;
    sprite->color = {0.5f, 0.5f, 1, 1};
    enemy.fadeOutSpeed = 3;  // 0.05 a frame
    // One call is enough; the fade then carries on by itself each frame.
    enemy.EnemyFade();
    Frames(1);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.55f);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.45f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.95f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.95f);
    // This makes 19 frames. Red and green had only 0.5 to go and arrived after 10, while alpha is
    // at 1 - 19 x 0.05 = 0.05, so the enemy is still active.
    Frames(18);
    EXPECT_TRUE(enemy.Owner().ActiveSelf()) << "alpha not yet 0";
    EXPECT_EQ(sprite->color.r, 1) << "red lands on 1 and stays";
    EXPECT_EQ(sprite->color.g, 0) << "green lands on 0";
    // Alpha reaches 0 at frame 20, and frame 21 is there for rounding.
    Frames(2);
    EXPECT_EQ(sprite->color.a, 0);
    EXPECT_FALSE(enemy.Owner().ActiveSelf());
}

TEST_F(BattleVisualsTest, HPEventsRunTheHookOfTheLastThresholdReached) {
    BattleCharacter& boss = Enemy(false, false, false);
    SceneObject* first = engine->CreateObject("At 50");
    SceneObject* second = engine->CreateObject("At 20");
    boss.HPEvents = {50, 20};
    // Hook i belongs to threshold i. Each one switches its own object off, so an inactive object
    // shows that its hook ran.
    boss.OnHPEvents = {Hook{{HookCall{first, "", "SetActive", Value(false)}}},
                       Hook{{HookCall{second, "", "SetActive", Value(false)}}}};
    // At 15 HP both thresholds are reached and only the later one, 20, fires; reaching a threshold
    // exactly counts. At 51 none is reached, and a boss at 0 HP fires nothing. Hooks fire again in
    // later cases, so a check does not depend on which ones ran before.
    const struct {
        int hp;
        bool firstFires, secondFires;
    } cases[] = {{15, false, true}, {20, false, true},  {30, true, false},
                 {50, true, false}, {51, false, false}, {0, false, false}};
    for (const auto& c : cases) {
        // Both objects are switched back on, or the last case's hook would still show.
        first->SetActive(true);
        second->SetActive(true);
        boss.currentHp = c.hp;
        boss.CheckForEvents();
        EXPECT_EQ(!first->ActiveSelf(), c.firstFires) << c.hp;
        EXPECT_EQ(!second->ActiveSelf(), c.secondFires) << c.hp;
    }
}

TEST_F(BattleVisualsTest, SilenceCountsDownAtEachTurnAndEndsAtZero) {
    BattleCharacter& bat = Enemy(false, false, false);
    bat.silenceUi = engine->CreateObject("Silence Marker");
    bat.characterName = "Bat";
    bat.silenced = true;
    bat.silenceDuration = 2;
    bat.UpdateSilenceDuration();
    EXPECT_TRUE(bat.silenced);
    EXPECT_EQ(bat.silenceDuration, 1);
    // The count goes from 1 to 0 here, which ends the silence, hides the marker and writes the log
    // line.
    bat.UpdateSilenceDuration();
    EXPECT_FALSE(bat.silenced);
    EXPECT_FALSE(bat.silenceUi->ActiveSelf());
    EXPECT_TRUE(log.Contains("Bat is no longer silenced!"));

    bat.silenced = true;
    // A duration that is already 0 is not counted down, so the update leaves the silence alone.
    bat.silenceDuration = 0;
    bat.UpdateSilenceDuration();
    EXPECT_TRUE(bat.silenced) << "a silence without turns lasts until it is cured";
}

TEST_F(BattleVisualsTest, ADamageNumberShowsItsAmountRisesAndGoes) {
    SceneObject* object = engine->CreateObject("Number");
    auto* number = object->AddComponent<DamageNumber>();
    number->damageText = object->AddComponent<Text>();
    // Without jitter the number starts exactly at its place, so its height can be checked.
    number->placementJitter = 0;
    number->SetDamage(0, false);
    EXPECT_EQ(number->damageText->text, "0");
    number->SetDamage(12, true);
    EXPECT_EQ(number->damageText->text, "12 Critical!");
    Frames(30);
    EXPECT_NEAR(object->Position().y, 0.5f, 0.02f) << "one unit a second";
    // The reference turns empty when the object is destroyed, whereas the plain pointer must not
    // be used after that.
    Ref<SceneObject> gone = object;
    // 62 frames in all, just past the 60 of its lifetime.
    Frames(32);
    EXPECT_FALSE(gone) << "removed after its lifetime of one second";
}

TEST_F(BattleVisualsTest, APromptBringsTheMenusBackWhenItExpiresUnlessADialogIsOpen) {
    auto* battle = engine->CreateObject("Battle")->AddComponent<BattleManager>();
    battle->battleMenu = engine->CreateObject("Menu");
    battle->statusMenu = engine->CreateObject("Status");
    SceneObject* line = engine->CreateObject("Prompt");
    auto* prompt = line->AddComponent<BattleNotification>();
    // Half a second is 30 frames, so 29 frames after an activation the line must still be up.
    prompt->awakeTime = 0.5f;
    Frames(1);
    for (bool dialog : {false, true}) {
        game->dialogActive = dialog;
        battle->battleMenu->SetActive(false);
        battle->statusMenu->SetActive(false);
        prompt->Activate();
        Frames(29);
        EXPECT_TRUE(line->ActiveSelf());
        // Without a restart the line would go one frame later. With it, the line lasts another 29
        // frames and goes within the two after that.
        prompt->Activate();
        Frames(29);
        EXPECT_TRUE(line->ActiveSelf()) << "a second prompt restarts the time";
        Frames(2);
        EXPECT_FALSE(line->ActiveSelf());
        // Both menus were hidden by hand above, so finding them active means that the prompt
        // brought them back.
        EXPECT_EQ(battle->battleMenu->ActiveSelf(), !dialog) << "dialog open: " << dialog;
        EXPECT_EQ(battle->statusMenu->ActiveSelf(), !dialog);
    }
}

}  // namespace rpg::test
