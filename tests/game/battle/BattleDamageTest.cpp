/*
 * Checks what a skill does to its target and when a party attack lands. Battlers 0 and 1 are the
 * Hero and the Mage; 2, 3 and 4 are the Slime, the Bat and the Wolf. Tests call DealDamage
 * directly when only the effect matters, with the current battler as attacker, and PlayerAttack
 * when frames must pass between the choice, the hit and the next turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Random.h"
#include "tests/game/battle/BattleFixture.h"

namespace rpg::test {

// What a skill does to its target, and the party's attack sequence.
class BattleDamageTest : public BattleFixture {
  protected:
    // The base class builds the screen that Begin needs, and TurnOf finds the Hero only once Begin
    // has filled the turn order. Seeding first makes the random spread and critical rolls
    // repeatable.
    void SetUp() override {
        BattleFixture::SetUp();
        Random::Seed(5);
        Begin({"Slime", "Bat", "Wolf"});  // order: Bat, Hero, Slime, Mage, Wolf
        TurnOf(0);                        // the Hero acts
    }
    BattleSkill Skill(std::function<void(BattleSkill&)> set) {
        BattleSkill skill;
        skill.skillName = "Spell";
        skill.skillPower = 10;
        set(skill);
        return skill;
    }
    std::string Prompt() const { return battle->battlePrompts->notificationText->text; }
};

TEST_F(BattleDamageTest, EachKindOfSkillChangesItsTargetItsWay) {
    // Power 10 may take 9 to 11 of the Slime's 50 HP, hence the range 39 to 41. Weakening by -20
    // is stored as -9, which leaves 1 of the Slime's strength of 10, while the log still names
    // -20.
    const struct {
        const char* kind;
        std::function<void(BattleSkill&)> set;
        int target;
        std::function<bool(const BattleCharacter&)> holds;
        const char* prompt;
    } cases[] = {
        {"damage", [](BattleSkill&) {}, 2,
         [](const BattleCharacter& t) { return t.currentHp >= 39 && t.currentHp <= 41; },
         "Hero used Spell"},
        {"poison", [](BattleSkill& s) { s.canPoison = true; }, 2,
         [](const BattleCharacter& t) { return t.poisoned && t.currentHp < 50; },
         "Hero used Spell and inflicted poison"},
        {"silence", [](BattleSkill& s) { s.canSilence = true, s.duration = 2; }, 2,
         [](const BattleCharacter& t) { return t.silenced && t.silenceDuration == 2; },
         "Hero used Spell and inflicted silence for 2 turns"},
        {"both", [](BattleSkill& s) { s.canPoison = s.canSilence = true, s.duration = 1; }, 2,
         [](const BattleCharacter& t) { return t.poisoned && t.silenced; },
         "Hero used Spell and inflicted silence for 1 turns"},
        {"weaken", [](BattleSkill& s) { s.strengthModifier = true, s.skillPower = -20; }, 2,
         [](const BattleCharacter& t) { return t.strengtModifier == -9 && t.currentHp == 50; },
         "Hero used Spell"},
        {"shield", [](BattleSkill& s) { s.defenseModifier = true, s.skillPower = 3; }, 1,
         [](const BattleCharacter& t) { return t.defenseModifier == 3 && t.currentHp == 100; },
         "Hero used Spell"},
        {"cure", [](BattleSkill& s) { s.healStatusEffects = true; }, 1,
         [](const BattleCharacter& t) {
             return !t.poisoned && !t.silenced && t.silenceDuration == 0;
         },
         "Hero used Spell and cured status effects"},
    };
    for (const auto& c : cases) {
        // The same battlers serve every case, so HP lost to one skill would otherwise break the
        // exact HP checks of a later one.
        for (int i : {1, 2}) {
            At(i).currentHp = i == 1 ? 100 : 50;
            At(i).poisoned = At(i).silenced = false;
            At(i).strengtModifier = At(i).defenseModifier = 0;
        }
        // Gives the cure case something to remove.
        At(1).poisoned = At(1).silenced = true;
        At(1).silenceDuration = 3;
        BattleSkill skill = Skill(c.set);
        battle->DealDamage(c.target, skill.skillPower, skill);
        EXPECT_TRUE(c.holds(At(c.target))) << c.kind;
        EXPECT_EQ(Prompt(), c.prompt) << c.kind;
    }
    EXPECT_TRUE(log.Contains("Hero used Spell and lowered Slime's Strength by -20"));
    EXPECT_TRUE(log.Contains("Hero used Spell and lowered Mage's defense by 3"));
    EXPECT_TRUE(log.Contains("Hero used Spell to cure status effects on Mage"));
}

TEST_F(BattleDamageTest, EveryHitIsInTheBattleLogWithItsNumbers) {
    BattleSkill skill = Skill([](BattleSkill&) {});
    battle->DealDamage(2, 10, skill);
    // The searched pieces stop short of the spread, the roll and the damage, which are random; the
    // numbers they do contain are fixed by the fixture.
    EXPECT_EQ(Logged("[Battle] Hero used Spell on Slime: strength 10, defence 10, power 10, "
                     "spread "),
              1u);
    EXPECT_EQ(Logged(", element x1, not critical (roll "), 1u);
    EXPECT_EQ(Logged(" damage; HP 50 -> "), 1u);
}

TEST_F(BattleDamageTest, UnderInfiniteHPThePartyLosesNothing) {
    game->infiniteHP = true;
    TurnOf(3);  // the Bat
    BattleSkill skill = Skill([](BattleSkill&) {});
    battle->DealDamage(0, 10, skill);
    EXPECT_EQ(At(0).currentHp, 100);
    EXPECT_TRUE(log.Contains("Bat used Spell and is dealing ")) << "the hit is still worked out";
    // The Bat is still the attacker, so the protection has to depend on the target's side and not
    // on who strikes.
    battle->DealDamage(2, 10, skill);
    EXPECT_LT(At(2).currentHp, 50) << "enemies still take damage";
}

TEST_F(BattleDamageTest, ThePartysAttackHitsAfterHalfASecondAndPassesTheTurnASecondLater) {
    battle->PlayerAttack("Hit", 2);
    // The three waits are 27, 6 and 60 frames: the hit, due at frame 30, falls between 27 and 33,
    // and the turn change, due at 90, before 93.
    Seconds(0.45f);
    EXPECT_EQ(At(2).currentHp, 50);
    Seconds(0.1f);
    EXPECT_LT(At(2).currentHp, 50);
    EXPECT_EQ(Current(), 0);
    Seconds(1);
    EXPECT_EQ(Current(), 2) << "the Slime's turn";
}

TEST_F(BattleDamageTest, AnAttackOnAllHitsEveryStandingEnemy) {
    hit->skill.attackAll = true;
    At(4).currentHp = 0;  // the Wolf has fallen
    battle->PlayerAttack("Hit", 2);
    // After 36 frames the hit has landed but the turn has not yet passed, so the HP values show
    // this attack alone.
    Seconds(0.6f);
    EXPECT_LT(At(2).currentHp, 50);
    EXPECT_LT(At(3).currentHp, 50);
    EXPECT_EQ(At(4).currentHp, 0);
    EXPECT_EQ(At(0).currentHp, 100) << "the party is the other side";
}

TEST_F(BattleDamageTest, AnAttackMissingFromTheSkillListIsReportedAndTheTurnPasses) {
    battle->PlayerAttack("Nothing", 2);
    Seconds(1.6f);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No attack \"Nothing\" in skillList"));
    EXPECT_EQ(At(2).currentHp, 50);
    EXPECT_EQ(Current(), 2);
}

}  // namespace rpg::test
