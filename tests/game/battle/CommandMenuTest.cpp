/*
 * Plays the Hero's turn through menu calls, button presses and the cancel button, then checks SP,
 * visible menus, locked buttons and the selection. The battle's skillCost links choice and cancel:
 * it holds the SP taken for a skill until the attack starts, and a cancel pays back that amount.
 * Tests with a table call Restart for each case, since one case leaves menus, SP and turn order
 * changed. Settings on the Hero or the game come after Restart and before HeroTurn, while changes
 * to a battler come after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Random.h"
#include "tests/game/battle/BattleMenuFixture.h"

namespace rpg::test {

// The command menus: skill costs and refunds, refusals, the enemy target list, retreat, and the
// cancel button stepping back one menu at a time, with the selection where the player needs it.
class CommandMenuTest : public BattleMenuFixture {
  protected:
    // Destroys the old engine with all its objects, so pointers and references taken before this
    // call must not be used again. SetUp renews the fixture's own pointers, but a changed bagSlots
    // stays. The log is cleared so that lines from an earlier case are not counted.
    void Restart() {
        engine.reset();
        log.Clear();
        SetUp();
    }
    // Reads the button of a skill row, which shares its index with the entry that SkillEntry
    // returns.
    bool InteractableEntry(int i) const {
        return battle->skillButtonsB[size_t(i)]->IsInteractable();
    }
};

TEST_F(CommandMenuTest, AnAttackSkillPaysAsItsTargetListOpensAndACancelPaysBack) {
    // The Hero starts with 20 SP, so Cut leaves 10. The plain attack costs nothing, and infinite
    // SP takes nothing, so there a cancel must not add Cut's 10 either.
    const struct {
        const char* what;
        bool skill, infiniteSP;
        int spAfterChoice;
        bool skillListAfterCancel;
    } cases[] = {
        {"Cut, 10 SP", true, false, 10, true},
        {"the plain attack", false, false, 20, false},
        {"Cut under infinite SP", true, true, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Set on the new game object, since Restart has replaced the old one.
        game->infiniteSP = c.infiniteSP;
        HeroTurn({"Slime"});
        if (c.skill) {
            battle->OpenSkillMenu();
            SkillEntry(0).Press();
        } else {
            // The plain attack has no row in the skill list and is opened by its name.
            battle->OpenTargetEnemyMenu("Hit");
        }
        EXPECT_TRUE(IsShown(battle->targetEnemyMenu));
        EXPECT_EQ(At(0).currentSP, c.spAfterChoice);
        // The cost on record is what was really taken: 20 - 10 = 10 for Cut, and 0 in the other
        // two cases.
        EXPECT_EQ(battle->skillCost, 20 - c.spAfterChoice);
        EXPECT_EQ(battle->skillButton->IsInteractable(), c.skill) << "the plain attack locks them";
        // Entry 1 is Mend, which was not chosen.
        EXPECT_FALSE(InteractableEntry(1)) << "only the chosen skill stays free";

        Cancel();
        EXPECT_EQ(At(0).currentSP, 20) << "whatever was taken comes back";
        EXPECT_EQ(battle->skillCost, 0);
        EXPECT_FALSE(IsShown(battle->targetEnemyMenu));
        EXPECT_EQ(IsShown(battle->skillMenu), c.skillListAfterCancel);
        EXPECT_EQ(IsShown(battle->battleMenu), !c.skillListAfterCancel);
        // The focus goes back to where the choice was made: the first skill row or the attack
        // command.
        EXPECT_TRUE(Selected(c.skill ? battle->skillButton0 : battle->attackButton));
        EXPECT_TRUE(battle->skillButton->IsInteractable());
        EXPECT_EQ(InteractableEntry(1), c.skill) << "the skill list opens them again anyway";
    }
}

TEST_F(CommandMenuTest, ChoosingASkillTakesItsSPOnlyOnceTheAttackStarts) {
    HeroTurn({"Slime"});
    battle->OpenSkillMenu();
    SkillEntry(0).Press();
    // Pressing a target starts the attack, and from here on the SP is spent for good.
    battle->targetEnemyButtons[0]->Press();
    EXPECT_EQ(battle->skillCost, 0) << "spent: a cancel now gives nothing back";
    // If the cost were still on record, this cancel would bring the SP back to 20.
    Cancel();
    EXPECT_EQ(At(0).currentSP, 10);
    Seconds(0.6f);
    // The count of one also shows that the late cancel neither stopped nor repeated the attack.
    EXPECT_EQ(Logged("[Battle] Hero used Cut on Slime"), 1u);
}

TEST_F(CommandMenuTest, TooLittleSPClosesTheSkillListAndSpendsNothing) {
    // One short of Cut's cost. It is set on the Hero before the battle begins, and the battler
    // then starts with it.
    hero->currentSP = 9;
    HeroTurn({"Slime"});
    battle->OpenSkillMenu();
    EXPECT_TRUE(Selected(battle->skillButton0));
    SkillEntry(0).Press();  // Cut, 10 SP
    EXPECT_EQ(battle->battlePrompts->notificationText->text, "Not Enough SP!");
    EXPECT_FALSE(IsShown(battle->skillMenu));
    EXPECT_FALSE(IsShown(battle->targetEnemyMenu));
    EXPECT_EQ(At(0).currentSP, 9);
    EXPECT_TRUE(Selected(battle->attackButton));
    // Outlasts the prompt, whose end brings the command menu back.
    Seconds(1.1f);
    EXPECT_TRUE(IsShown(battle->battleMenu)) << "back with the prompt's end, the turn unused";
    EXPECT_EQ(Current(), 0);
}

TEST_F(CommandMenuTest, ASilencedMemberMayAttackAndUseItemsButNotSkills) {
    HeroTurn({"Slime"});
    // Set on the battler in the running battle and not on the Hero's own record.
    At(0).silenced = true;
    battle->OpenSkillMenu();
    EXPECT_EQ(battle->battlePrompts->notificationText->text,
              "Hero is silenced and can not use skills");
    EXPECT_FALSE(IsShown(battle->skillMenu));
    EXPECT_TRUE(IsShown(battle->battleMenu));
    battle->ShowItems();
    EXPECT_TRUE(IsShown(battle->itemMenu));
    // Closes the item list first, so that the plain attack is chosen from the command menu.
    Cancel();
    battle->OpenTargetEnemyMenu("Hit");
    EXPECT_TRUE(IsShown(battle->targetEnemyMenu));
}

TEST_F(CommandMenuTest, TargetEntriesFollowTheEnemySlotsAndTheFocusTakesTheFirstShown) {
    // An entry's label is the enemy's name and its slot number, not a count by name: the second
    // Slime of the first case is Slime 3 because it stands in the third slot. Fallen enemies leave
    // their entries hidden and the others do not move up.
    const struct {
        std::vector<std::string> enemies;
        std::vector<bool> standing;
        std::vector<std::string> labels;  // by entry; "" for a hidden one
        int focused;
    } cases[] = {
        {{"Slime", "Wolf", "Slime"}, {true, false, true}, {"Slime 1", "", "Slime 3"}, 0},
        {{"Slime", "Wolf", "Slime"}, {false, true, true}, {"", "Wolf 2", "Slime 3"}, 1},
        {{"Slime", "Slime", "Slime", "Slime", "Wolf", "Wolf"},
         {false, false, false, false, true, true},
         {"", "", "", "", "Wolf 5", "Wolf 6"},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels[size_t(c.focused)]);
        Restart();
        HeroTurn(c.enemies);
        // Enemies follow the two party members, so slot i is battler i + 2. The HP must be 0
        // before the list opens, as the entries are set up then.
        for (size_t i = 0; i < c.standing.size(); ++i)
            if (!c.standing[i]) At(int(i) + 2).currentHp = 0;
        battle->OpenTargetEnemyMenu("Hit");
        for (size_t i = 0; i < 6; ++i) {
            const BattleTargetButton& entry = *battle->targetEnemyButtons[i];
            std::string label = i < c.labels.size() ? c.labels[i] : "";
            EXPECT_EQ(entry.Owner().ActiveSelf(), !label.empty()) << "entry " << i;
            if (label.empty()) continue;
            EXPECT_EQ(entry.targetName->text, label);
            EXPECT_EQ(entry.activeBattlerTarget, int32_t(i) + 2) << "the enemy's battler index";
            EXPECT_EQ(entry.moveName, "Hit");
        }
        // The first standing enemy gets the focus; in the last case that is entry 4, which stands
        // for battler 6.
        EXPECT_EQ(Selection(), &battle->targetEnemyButtons[size_t(c.focused)]->Owner());
    }
}

TEST_F(CommandMenuTest, RetreatSucceedsAtItsRateAndNeverFromABattleThatForbidsIt) {
    // A rate of 35 gives 105 escapes in 300 on average with a spread of about 8, so 80 to 130
    // allows roughly three times that on either side. Rates 0 and 100 must be exact, and noRetreat
    // overrules even a rate of 100.
    const struct {
        int rate;
        bool noRetreat;
        int low, high;  // escapes out of 300
    } cases[] = {{0, false, 0, 0}, {35, false, 80, 130}, {100, false, 300, 300}, {100, true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        Restart();
        Random::Seed(5);
        int escapes = 0;
        for (int attempt = 0; attempt < 300; ++attempt) {
            // True for the first attempt and after each escape. A failed attempt stays in the same
            // battle and goes straight on to the next try.
            if (!battle->battleActive) {
                // Gives the battle that has just ended time to close down before the next one
                // begins.
                Seconds(3);
                ASSERT_FALSE(game->battleActive) << "a retreat hands the map back";
                battle->retreatRate = c.rate;
                Begin({"Wolf"}, c.noRetreat);
            }
            // Brings the turn back to the Hero, whatever the last attempt led to.
            TurnOf(0);
            battle->Retreat();
            // Adds one when the retreat ended the battle.
            escapes += !battle->battleActive;
        }
        EXPECT_GE(escapes, c.low);
        EXPECT_LE(escapes, c.high);
        // Holds the text of the last attempt. It is checked only where all 300 attempts must fail,
        // since at the other rates the last one may have succeeded.
        const std::string& prompt = battle->battlePrompts->notificationText->text;
        if (c.noRetreat) {
            EXPECT_EQ(prompt, "Retreat is impossible!");
        } else if (c.rate == 0) {
            EXPECT_EQ(prompt, "Retreat failed!");
        }
    }
}

TEST_F(CommandMenuTest, EachCancelStepsBackOneMenu) {
    const struct {
        const char* what;
        void (*open)(BattleManager&);
        const char* shownAfter;  // the list the cancel returns to, or the command menu
    } cases[] = {
        {"the item list", [](BattleManager& b) { b.ShowItems(); }, "Commands"},
        {"the skill list", [](BattleManager& b) { b.OpenSkillMenu(); }, "Commands"},
        {"an item's target choice",
         [](BattleManager& b) {
             // The party choice for an item lies three steps deep: open the list, pick the entry,
             // then use it. The cancel must undo only the last step.
             b.ShowItems();
             b.itemButtons[0]->Press();
             b.OpenItemCharChoice();
         },
         "Items"},
        {"a support skill's target choice",
         [](BattleManager& b) {
             b.OpenSkillMenu();
             // Entry 0 is Mend here, because the test leaves the Hero no other skill. It helps the
             // party, so it opens the party targets and not the enemy list.
             b.skillButtons[0]->Press();
         },
         "Skills"},
    };
    for (bool touch : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (touch ? " by touch" : " by keys"));
            Restart();
            // Set before a menu opens, since opening one decides whether anything gets selected.
            controls->mobile = touch;
            // An empty first slot would be locked, and the item cases need an entry they can
            // press.
            Carry("Potion", 2);
            hero->skills = {mend};
            HeroTurn({"Slime"});
            c.open(*battle);
            // Only the two target choices open the party list, and they are also the cases that do
            // not return to the command menu.
            EXPECT_EQ(IsShown(battle->targetCharacterMenu),
                      std::string(c.shownAfter) != "Commands");
            EXPECT_TRUE(!touch || Selection() == nullptr);
            Cancel(touch);
            std::string back = c.shownAfter;
            EXPECT_FALSE(IsShown(battle->targetCharacterMenu));
            EXPECT_EQ(IsShown(battle->itemMenu), back == "Items");
            EXPECT_EQ(IsShown(battle->skillMenu), back == "Skills");
            EXPECT_EQ(IsShown(battle->battleMenu), back != "Skills")
                << "the command menu never shares the screen with the skill list";
            // With keys, the focus lands on the first button of the menu that the cancel returns
            // to. With touch nothing is selected at all.
            const Ref<Button>& focus = back == "Items"    ? battle->itemButton0
                                       : back == "Skills" ? battle->skillButton0
                                                          : battle->attackButton;
            EXPECT_TRUE(touch ? Selection() == nullptr : Selected(focus));
            // The commands stay visible beside the item list, so they are locked there. Behind the
            // skill list the whole command menu is hidden and its buttons stay unlocked.
            EXPECT_EQ(battle->attackButton->IsInteractable(), back != "Items");
            EXPECT_EQ(Current(), 0) << "the turn is not used";
        }
    }
}

TEST_F(CommandMenuTest, TheItemListNamesTheHeldSlotsAndLocksTheEmptyOnes) {
    Item& antidote = MakeItem("Antidote");
    antidote.item = antidote.healStatusEffects = true;
    Item& ether = MakeItem("Ether");
    ether.item = ether.affectMP = true;
    // The bag fills from slot 0 in the order of these calls, which gives the three names checked
    // below.
    Carry("Potion", 3);
    Carry("Antidote", 1);
    Carry("Ether", 2);
    HeroTurn({"Slime"});
    battle->ShowItems();
    EXPECT_FALSE(battle->attackButton->IsInteractable());
    const std::vector<std::string> names = {"Potion", "Antidote", "Ether"};
    for (int i = 0; i < bagSlots; ++i) {
        const ItemButton& entry = *battle->itemButtons[size_t(i)];
        std::string name = i < 3 ? names[size_t(i)] : "";
        EXPECT_EQ(entry.itemName->text, name) << "slot " << i;
        // The amounts are 3, 1 and 2, so in slots 1 and 2 the amount happens to equal the index.
        // Empty slots show no amount, not even 0.
        EXPECT_EQ(entry.itemAmount->text, i < 3 ? std::to_string(i == 0 ? 3 : i) : "");
        EXPECT_EQ(battle->itemButtonsB[size_t(i)]->IsInteractable(), i < 3) << "slot " << i;
    }
    EXPECT_TRUE(Selected(battle->itemButton0));
    EXPECT_EQ(battle->battleItemName->text, "Potion") << "the focus highlights the first";
    // Picking an entry moves the focus to the use button and changes the details to that item,
    // without using it yet.
    battle->itemButtons[1]->Press();
    EXPECT_TRUE(Selected(battle->useItemButton));
    EXPECT_EQ(battle->battleItemName->text, "Antidote");
    EXPECT_EQ(battle->battleUseButtonText->text, "Use");
    // Opening the party choice locks the entries that were not picked and gives the focus to the
    // first member.
    battle->OpenItemCharChoice();
    EXPECT_TRUE(battle->itemButtonsB[1]->IsInteractable()) << "the chosen entry stays free";
    EXPECT_FALSE(battle->itemButtonsB[0]->IsInteractable());
    EXPECT_TRUE(Selected(battle->targetCharacterButton1));
    EXPECT_EQ(battle->targetCharacterName[0]->text, "Hero");
    EXPECT_EQ(battle->targetCharacterName[1]->text, "Mage");
}

}  // namespace rpg::test
