#include <gtest/gtest.h>

#include <string>

#include "tests/game/battle/BattleMenuFixture.h"

namespace rpg::test {

// What a party member's chosen action does: support skills and items on party members, and an
// action taking the turn once.
class PartyActionsTest : public BattleMenuFixture {
  protected:
    void Restart() {
        engine.reset();
        log.Clear();
        SetUp();
    }
    Skill* Named(const std::string& name) const {
        for (Skill* skill : {mend, rise, purge, guard})
            if (skill->skill.skillName == name) return skill;
        return nullptr;
    }
    // The Hero chooses the support skill and aims it at party battler `target`.
    void Support(Skill& skill, int target) {
        battle->OpenSkillMenu();
        for (size_t i = 0; i < battle->skillButtons.size(); ++i)
            if (SkillEntry(int(i)).skill == skill.skill.skillName) SkillEntry(int(i)).Press();
        ASSERT_TRUE(IsShown(battle->targetCharacterMenu)) << skill.skill.skillName;
        battle->UseItem(target);
    }
};

TEST_F(PartyActionsTest, SupportSkillsOnFullFallenAndAilingMembers) {
    const struct {
        const char* what;
        const char* skill;
        int hp;
        bool poisoned, silenced;
        bool used;  // the turn passes
        int spPaid, hpAfter;
        bool ailingAfter;
        int defenceModifierAfter;
    } cases[] = {
        {"Mend on a wounded member", "Mend", 80, false, false, true, 5, 100, false, 0},
        {"Mend at full HP changes nothing and still ends the turn", "Mend", 100, false, false, true,
         0, 100, false, 0},
        {"Mend on a fallen member", "Mend", 0, false, false, true, 0, 0, false, 0},
        {"Rise revives beyond the maximum", "Rise", 0, false, false, true, 8, 500, false, 0},
        {"Rise heals a standing member", "Rise", 40, false, false, true, 8, 100, false, 0},
        {"Purge on a poisoned member", "Purge", 60, true, false, true, 4, 60, false, 0},
        {"Purge on a silenced member", "Purge", 60, false, true, true, 4, 60, false, 0},
        {"Purge with nothing to cure", "Purge", 60, false, false, false, 0, 60, false, 0},
        {"Purge on a fallen member", "Purge", 0, true, false, false, 0, 0, true, 0},
        {"Guard raises defence", "Guard", 60, false, false, true, 3, 60, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        hero->skills = {Named(c.skill)};
        HeroTurn({"Slime"});
        BattleCharacter& mage = At(1);
        mage.currentHp = c.hp;
        mage.poisoned = c.poisoned;
        mage.silenced = c.silenced;
        Support(*(Named(c.skill)), 1);
        EXPECT_EQ(At(0).currentSP, 20 - c.spPaid);
        EXPECT_EQ(mage.currentHp, c.hpAfter);
        EXPECT_EQ(mage.poisoned || mage.silenced, c.ailingAfter);
        EXPECT_EQ(mage.defenseModifier, c.defenceModifierAfter);
        EXPECT_EQ(IsShown(battle->targetCharacterMenu), !c.used) << "a refusal keeps it open";
        Seconds(1.05f);
        std::string prompt = "Hero used " + std::string(c.skill) + " on Mage";
        EXPECT_EQ(battle->battlePrompts->notificationText->text == prompt, c.used);
        Seconds(1);
        EXPECT_EQ(Current() != 0, c.used);
    }
}

TEST_F(PartyActionsTest, SupportSkillsNeedTheirSPAndPayItEvenUnderInfiniteSP) {
    hero->skills = {mend};
    hero->currentSP = 4;
    HeroTurn({"Slime"});
    At(1).currentHp = 50;
    Support(*mend, 1);
    EXPECT_EQ(At(1).currentHp, 50) << "4 SP for a 5 SP skill";
    EXPECT_TRUE(IsShown(battle->targetCharacterMenu));
    At(0).currentSP = 5;
    game->infiniteSP = true;
    battle->UseItem(1);
    EXPECT_EQ(At(1).currentHp, 80);
    EXPECT_EQ(At(0).currentSP, 0);
}

TEST_F(PartyActionsTest, ASkillForThePartyReachesEveryStandingMemberAndPaysOnce) {
    mend->skill.attackAll = true;
    hero->skills = {mend};
    HeroTurn({"Slime"});
    At(0).currentHp = 50;
    At(1).currentHp = 90;
    Support(*mend, 1);
    EXPECT_EQ(At(0).currentHp, 80);
    EXPECT_EQ(At(1).currentHp, 100);
    EXPECT_EQ(At(0).currentSP, 15);
}

TEST_F(PartyActionsTest, AnItemThatTakesEffectEndsTheTurnAndARefusedOneKeepsTheChoice) {
    Carry("Potion", 2);
    HeroTurn({"Slime"});
    battle->ShowItems();
    battle->itemButtons[0]->Press();
    battle->OpenItemCharChoice();
    battle->UseItem(0);  // the Hero is at full HP
    EXPECT_TRUE(IsShown(battle->targetCharacterMenu));
    EXPECT_EQ(game->numberOfItems[0], 2);
    At(1).currentHp = 30;
    battle->UseItem(1);
    EXPECT_EQ(At(1).currentHp, 80);
    EXPECT_EQ(game->numberOfItems[0], 1);
    EXPECT_FALSE(IsShown(battle->itemMenu));
    EXPECT_FALSE(battle->CommandsOpen()) << "the turn is taken";
    Seconds(1.05f);
    EXPECT_EQ(battle->battlePrompts->notificationText->text, "Hero used Potion");
    Seconds(1);
    EXPECT_NE(Current(), 0);
    EXPECT_EQ(Logged("[Battle] Hero used Potion on Mage: HP 30, SP 20 -> HP 80, SP 20"), 1u);
}

TEST_F(PartyActionsTest, TheUseButtonWantsAnItemStillInTheBag) {
    controls->mobile = true;  // nothing is highlighted, so nothing is chosen by the list
    Carry("Potion", 1);
    HeroTurn({"Slime"});
    battle->ShowItems();
    battle->itemButtons[0]->Press();
    game->itemsHeld[0] = "";  // used up meanwhile
    battle->OpenItemCharChoice();
    EXPECT_FALSE(IsShown(battle->targetCharacterMenu));
    Cancel();
    game->itemsHeld[0] = "Potion";
    battle->ShowItems();
    EXPECT_EQ(battle->activeItem, nullptr) << "a new list chooses nothing by itself";
    battle->OpenItemCharChoice();
    EXPECT_FALSE(IsShown(battle->targetCharacterMenu));
}

TEST_F(PartyActionsTest, AnActionTakesTheTurnOnce) {
    Carry("Potion", 2);
    HeroTurn({"Slime"});
    battle->OpenTargetEnemyMenu("Hit");
    battle->targetEnemyButtons[0]->Press();
    // Whatever is pressed meanwhile (a prompt's end shows the command menu again) does nothing.
    battle->OpenTargetEnemyMenu("Hit");
    battle->PlayerAttack("Hit", 2);
    battle->ShowItems();
    battle->OpenSkillMenu();
    battle->Retreat();
    EXPECT_FALSE(IsShown(battle->itemMenu) || IsShown(battle->skillMenu) ||
                 IsShown(battle->targetEnemyMenu));
    Seconds(1.6f);
    EXPECT_EQ(Logged("[Battle] Hero used Hit"), 1u);
    EXPECT_EQ(Logged("tries to retreat"), 0u);
    EXPECT_EQ(Current(), 2) << "the Slime's turn, once";
}

TEST_F(PartyActionsTest, PartyTargetsAreLabelledWithTheMembersTheyAimAt) {
    // A member who has not joined sits between the two in the roster.
    CharacterStatus* ghost = Member("Ghost", 1);
    ghost->Owner().SetActive(false);
    game->characterStatus = {hero, ghost, mage};
    battle->characterPrefabs = {battle->characterPrefabs[0], &Template("Ghost", true, 1),
                                battle->characterPrefabs[1]};
    hero->skills = {mend};
    HeroTurn({"Slime"});
    battle->OpenSkillMenu();
    SkillEntry(0).Press();
    EXPECT_EQ(battle->targetCharacterName[0]->text, "Hero");
    EXPECT_EQ(battle->targetCharacterName[1]->text, "Mage") << "party battler 1";
}

TEST_F(PartyActionsTest, AnAttackOnAllStrikesEveryStandingEnemyWithItsOwnRoll) {
    cut->skill.attackAll = true;
    HeroTurn({"Slime", "Wolf", "Slime"});
    At(3).currentHp = 0;
    battle->OpenSkillMenu();
    SkillEntry(0).Press();
    battle->targetEnemyButtons[0]->Press();
    Seconds(0.6f);
    EXPECT_EQ(Logged("[Battle] Hero used Cut on Slime"), 2u);
    EXPECT_EQ(Logged("[Battle] Hero used Cut on Wolf"), 0u) << "fallen";
    EXPECT_LT(At(2).currentHp, 50);
    EXPECT_LT(At(4).currentHp, 50);
}

}  // namespace rpg::test
