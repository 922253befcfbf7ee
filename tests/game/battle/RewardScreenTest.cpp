#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/battle/RewardScreen.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/QuestManager.h"
#include "platform/SelectionOwner.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// The reward screen built in code over a game state of three members (Ana, Bo and Cy, highest
// level 3, 100 and 115 experience to levels 2 and 3; Cy learns Spark at level 2), a bag of four
// slots each, the shop's timed notice and a quest list with "Relight".
class RewardScreenTest : public EngineFixture {
  protected:
    void SetUp() override {
        Start();
        SceneObject* state = engine->CreateObject("Game");
        game = state->AddComponent<GameManager>();
        game->itemsHeld.assign(4, "");
        game->numberOfItems.assign(4, 0);
        game->equipItemsHeld.assign(4, "");
        game->numberOfEquipItems.assign(4, 0);
        for (const char* name : {"Potion", "Ether", "Sword"}) {
            auto* item = engine->CreateObject(name)->AddComponent<Item>();
            item->itemName = name;
            item->item = std::string(name) != "Sword";
            item->offense = !item->item;
            game->existingItems.push_back(item);
        }
        spark = engine->CreateObject("Spark")->AddComponent<Skill>();
        for (const char* name : {"Ana", "Bo", "Cy"}) {
            auto* member = engine->CreateObject(name, state)->AddComponent<CharacterStatus>();
            member->characterName = name;
            member->maxLevel = 3;
            member->firstNextLevelEXP = 100;
            member->maxHP = member->currentHP = 50;
            member->skillLevelBonus.assign(4, nullptr);
            if (std::string(name) == "Cy") member->skillLevelBonus[2] = spark;
            game->characterStatus.push_back(member);
        }
        SceneObject* menuRoot = engine->CreateObject("Game Menu");
        menu = menuRoot->AddComponent<GameMenu>();
        menu->es = menuRoot->AddComponent<SelectionOwner>();
        SceneObject* shopRoot = engine->CreateObject("Shop");
        shop = shopRoot->AddComponent<Shop>();
        shop->goldprompt = engine->CreateObject("Notice", shopRoot);
        shop->goldprompt->SetActive(false);
        shop->promptText = engine->CreateObject("Text", shopRoot)->AddComponent<Text>();
        quests = engine->CreateObject("Quests")->AddComponent<QuestManager>();
        quests->quests = {"", "Relight"};
        quests->completedQuests = quests->startedQuests = {false, false};

        SceneObject* root = engine->CreateObject("Rewards");
        reward = root->AddComponent<RewardScreen>();
        reward->rewardScreen = engine->CreateObject("Panel", root);
        reward->rewardScreen->SetActive(false);
        reward->earnedText = Label(reward->rewardScreen, "Earned");
        reward->itemText = Label(reward->rewardScreen, "Items");
        reward->closeButton =
            engine->CreateObject("Close", reward->rewardScreen)->AddComponent<Button>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* slot =
                engine->CreateObject("Slot " + std::to_string(i), reward->rewardScreen);
            slot->SetActive(false);
            reward->characterSlots.push_back(slot);
            reward->nameText.push_back(Label(slot, "Name"));
            reward->levelText.push_back(Label(slot, "Level"));
            reward->expText.push_back(Label(slot, "EXP"));
            reward->expSlider.push_back(
                engine->CreateObject("Bar", slot)->AddComponent<ValueBar>());
            reward->characterImage.push_back(
                engine->CreateObject("Picture", slot)->AddComponent<Image>());
            for (auto* badges : {&reward->levelUpMessage, &reward->newSkillMessage}) {
                SceneObject* badge = engine->CreateObject("Badge", slot);
                badge->SetActive(false);
                badges->push_back(badge);
            }
        }
        Frames(1);
    }

    Ref<Text> Label(SceneObject* parent, const std::string& name) {
        return engine->CreateObject(name, parent)->AddComponent<Text>();
    }
    CharacterStatus& Member(int i) const { return *game->characterStatus[size_t(i)]; }
    bool Badge(const std::vector<Ref<SceneObject>>& badges, int i) const {
        return IsShownSelf(badges[size_t(i)]);
    }
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

    GameManager* game = nullptr;
    GameMenu* menu = nullptr;
    Shop* shop = nullptr;
    QuestManager* quests = nullptr;
    RewardScreen* reward = nullptr;
    Skill* spark = nullptr;
};

TEST_F(RewardScreenTest, OpeningShowsTheEarningsAndTheActivePartyAndLocksTheClose) {
    Member(1).Owner().SetActive(false);  // Bo waits in reserve
    Member(0).currentEXP = 45;
    reward->OpenRewardScreen(120, 35, {}, {});
    EXPECT_TRUE(game->battleActive && game->gameMenuOpen);
    EXPECT_EQ(reward->earnedText->text, "120 EXP\n35 Gold");
    EXPECT_EQ(reward->itemText->text, "None");
    EXPECT_TRUE(IsShownSelf(reward->characterSlots[0]));
    EXPECT_TRUE(IsShownSelf(reward->characterSlots[1])) << "slot 1 shows Cy";
    EXPECT_FALSE(IsShownSelf(reward->characterSlots[2]));
    EXPECT_EQ(reward->nameText[1]->text, "Cy");
    EXPECT_EQ(reward->expText[0]->text, "45/100");
    EXPECT_EQ(reward->levelText[0]->text, "1");
    EXPECT_FALSE(reward->closeButton->IsInteractable());
    EXPECT_EQ(menu->es->Selected(), &reward->closeButton->Owner());
    Seconds(1.9f);
    EXPECT_FALSE(reward->closeButton->IsInteractable()) << "two seconds of counting";
    EXPECT_EQ(reward->levelText[0]->text, "1");
    Seconds(0.15f);
    EXPECT_TRUE(reward->closeButton->IsInteractable());
    EXPECT_EQ(reward->levelText[0]->text, "2") << "45 + 120 passes 100";
    EXPECT_EQ(reward->expText[0]->text, "65/115");
}

TEST_F(RewardScreenTest, BadgesGoToStandingMembersOnlyAndNoneAtTheTopLevel) {
    Member(0).currentEXP = 90;  // Ana reaches 100 exactly
    Member(1).currentHP = 0;    // Bo fell, and still wears a badge from the last battle
    reward->levelUpMessage[1]->SetActive(true);
    Member(2).level = 3;  // Cy is at the top
    reward->OpenRewardScreen(10, 0, {}, {});
    EXPECT_EQ(reward->expText[2]->text, "MAX");
    EXPECT_EQ(reward->expSlider[2]->Normalized(), 1) << "a full bar";
    Seconds(2.05f);
    EXPECT_TRUE(Badge(reward->levelUpMessage, 0));
    EXPECT_FALSE(Badge(reward->newSkillMessage, 0));
    EXPECT_FALSE(Badge(reward->levelUpMessage, 1)) << "a fallen member shows no old badge";
    EXPECT_FALSE(Badge(reward->levelUpMessage, 2));
    EXPECT_EQ(Member(0).level, 2);
    EXPECT_EQ(Member(1).currentEXP, 0) << "the fallen gain nothing";
    EXPECT_EQ(Member(2).level, 3);
    EXPECT_EQ(Member(2).currentEXP, 0);

    reward->CloseRewardScreen();
    Member(1).currentHP = 1;  // Bo, standing, reaches level 2 and learns nothing there
    Member(2).level = 1;      // Cy learns Spark at level 2
    reward->OpenRewardScreen(100, 0, {}, {});
    Seconds(2.05f);
    EXPECT_TRUE(Badge(reward->levelUpMessage, 1));
    EXPECT_FALSE(Badge(reward->newSkillMessage, 1));
    EXPECT_TRUE(Badge(reward->levelUpMessage, 2));
    EXPECT_TRUE(Badge(reward->newSkillMessage, 2));
    EXPECT_EQ(Member(2).skills.back().Get(), spark);
}

TEST_F(RewardScreenTest, ClosingPaysAndHandsTheMapBackATenthOfASecondLater) {
    game->currentGold = 10;
    game->itemsHeld = {"Potion", "Ether", "Sword", ""};  // one slot free
    game->numberOfItems = {1, 1, 1, 0};
    quests->MarkQuestStarted("Relight");
    reward->TieQuest(true, "Relight");
    reward->OpenRewardScreen(5, 35, {"Potion", "Ether"}, {});
    EXPECT_EQ(reward->itemText->text, "Potion\nEther\n");
    Seconds(2.05f);
    reward->CloseRewardScreen();
    EXPECT_EQ(game->currentGold, 45);
    EXPECT_EQ(game->numberOfItems[0], 2) << "every reward is offered to a bag with room";
    EXPECT_EQ(game->numberOfItems[1], 2);
    EXPECT_EQ(shop->promptText->text, "Your item bag is full!") << "two rewards, one free slot";
    EXPECT_TRUE(IsShownSelf(shop->goldprompt));
    EXPECT_TRUE(quests->CheckIfComplete("Relight"));
    EXPECT_FALSE(IsShownSelf(reward->rewardScreen));
    EXPECT_FALSE(IsShownSelf(reward->characterSlots[0]));
    EXPECT_FALSE(game->gameMenuOpen);
    EXPECT_EQ(menu->es->Selected(), nullptr);
    EXPECT_TRUE(game->battleActive);
    Seconds(0.12f);
    EXPECT_FALSE(game->battleActive);

    reward->CloseRewardScreen();
    EXPECT_EQ(game->currentGold, 45) << "a closed screen pays nothing again";
}

TEST_F(RewardScreenTest, AFullBagDropsItsRewardsButTheGoldIsPaid) {
    game->itemsHeld = {"Ether", "Ether", "Ether", "Ether"};
    game->equipItemsHeld = {"Sword", "Sword", "Sword", "Sword"};
    reward->TieQuest(false, "Relight");
    reward->OpenRewardScreen(0, 7, {"Potion"}, {"Sword"});
    Seconds(2.05f);
    reward->CloseRewardScreen();
    EXPECT_EQ(game->currentGold, 7);
    EXPECT_FALSE(game->HasItem("Potion"));
    EXPECT_EQ(shop->promptText->text, "Your item and equipment bag is full!");
    EXPECT_FALSE(quests->CheckIfComplete("Relight"));
}

}  // namespace rpg::test
