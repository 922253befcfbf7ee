#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Scripts/menus/Inn.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/story/EventManager.h"
#include "tests/scenario/Journey.h"

namespace rpg::test {

// The sample game played from the title to the credits: the path a player takes, step by step,
// each step ending at a milestone. Positions are world units of the scene in play.
class Playthrough : public Journey {
  protected:
    // The title: New Game on Normal; the opening cut scene plays and hands over to the square.
    void ANewGame() {
        playOpening = true;
        battleLog = true;
        seed = 22;
        Play("Title");
        StartNewGame();
        ASSERT_EQ(Scenes::ActiveName(), "Brinecliff") << Logged();
        Refresh();
        // The elder speaks over the dark lighthouse.
        ASSERT_TRUE(PlayUntil([this] { return Talking(); }, 5));
        FollowTheDialog();
        ASSERT_TRUE(PlayUntil([] { return EventManager::instance->CheckIfComplete("Opening Seen"); }, 5));
        Frames(2);
    }

    // Brinecliff's errands: the elder's request, the villagers' gifts and tasks, the chests,
    // and Tobin, who joins.
    void TheEldersErrand() {
        // The elder stands just to the right and speaks as the player steps up.
        ASSERT_FALSE(Walk({4.5f, 1})) << "the elder speaks";
        FollowTheDialog();
        // The cat by the well gives up the fisherman's fish.
        TalkTo({2, -0.8f}, {2, 0.5f});
        // Pip gives a potion.
        TalkTo({4.5f, -2.5f}, {6, -2.5f});
        // Tobin joins.
        TalkTo({14, -1}, {14, 0.5f});
        // Wynn asks for her net.
        Route({{21.75f, -0.5f}});
        TalkTo({21.75f, -3.5f}, {23, -3.5f});
        // Old Ned takes his fish back and pays.
        Route({{21.75f, -0.5f}});
        TalkTo({26.25f, -0.5f}, {28, -0.5f});
        // The chest with gold on the beach, down the east side.
        Route({{21.75f, -0.5f}, {21.75f, -4.75f}, {23.5f, -4.75f}, {23.5f, -9.75f}});
        OpenChest({25, -10}, {25, -11.5f});
        // Madame Ysolde shows what waits in the grotto.
        Route({{25, -9.9f}});
        TalkTo({1.5f, -9.9f}, {0, -9.9f}, "What waits in the grotto?");
        // The chest with a potion in the garden.
        OpenChest({3, -7.25f}, {3, -6.5f});
        // The chest with an ether and gold by the lighthouse road, up the lane by the garden.
        Route({{3, -9}, {7.75f, -9}, {7.75f, -0.75f}, {12.25f, -0.75f}, {12.25f, 4.75f}});
        OpenChest({13, 4.75f}, {13, 5.5f});
    }

    // Hilda's shop: a Bronze Sword, Leather Armor and two potions; Mira wields the sword,
    // Tobin wears the armour.
    void Supplies() {
        GameMenu& menu = *GameMenu::instance;
        Shop& shop = *Shop::instance;
        Route({{12.25f, -0.75f}, {-4, -0.75f}});
        TalkTo({-4, 0.75f}, {-4, 1.5f});
        ASSERT_TRUE(game->shopActive);
        Choose(menu.buyButton);
        for (int entry : {4, 5, 0, 0}) {  // Bronze Sword, Leather Armor, Potion, Potion
            Choose(shop.buyItemButtonsB.at(size_t(entry)));
            Choose(menu.yesButtonBuy);
        }
        if (!mobile) Back();
        Choose(menu.exitShopButton);
        FollowTheDialog();
        ASSERT_FALSE(game->shopActive);

        OpenTheMenu();
        for (auto [piece, wearer] : {std::pair{"Bronze Sword", menu.equipCharChoiceButton1},
                                     std::pair{"Leather Armor", menu.equipCharChoiceButton2}}) {
            Choose(menu.equip);
            Choose(menu.equipItemButtonsB.at(size_t(BagSlot(piece, true))));
            Choose(menu.useEquipItemButton);
            Choose(wearer);
            if (!mobile) Back();
        }
        for (int i = 0; i < 5 && game->gameMenuOpen; ++i)
            Back();
        ASSERT_FALSE(game->gameMenuOpen);
    }

    // West out of the village into the Windy Meadow, whose entrance saves; the tall grass by
    // the road, walked to and fro until three battles are won.
    void IntoTheMeadow() {
        Route({{-4, -0.75f}, {-9, -0.75f}});
        WalkThroughTheExit(-1, 0, "WindyMeadow");
        Route({{41.25f, -23.25f}});
        RoamTheGrass({40, -29}, 4, 3);
    }

    // North to the old bridge, where the bandit waits; over it Sela joins, and the meadow's
    // chests, Wynn's net and the wolves of the flower field are found; then the tall grass in
    // the west, roamed for two battles more.
    void OverTheBridge() {
        Route({{40.25f, -26.25f}, {34.25f, -26.25f}, {34.25f, -14.5f}});
        // Onto the bridge: the bandit fights.
        Route({{26, -14.5f}});
        Route({{14.5f, -14.75f}});
        TalkTo({14.5f, -14.75f}, {14.5f, -13.5f}, "Come with us!");
        OpenChest({15.5f, -14.75f}, {15.5f, -13.5f});
        OpenChest({14.5f, -18.25f}, {14.5f, -17.5f});
        // Across the flower field to the net, then out of it: the wolves.
        Route({{18, -18.25f}, {18, -24.5f}});
        Route({{22.4f, -24.5f}});
        Face({23.5f, -24.5f});
        Act();
        Route({{24, -24.5f}});
        Route({{24, -21}, {10, -21}});
        RoamTheGrass({6, -23.5f}, 3, 2);
    }

    // Faces the chest from where the player stands and opens it.
    void OpenChest(Vec2 standAt, Vec2 chest) {
        Route({standAt});
        if (HasFatalFailure()) return;
        Face(chest);
        Act();
        Frames(30);
        if (Talking()) FollowTheDialog();
    }
};

TEST_F(Playthrough, Scratch) {
    mobile = std::getenv("TOUCH") != nullptr;
    arrows = true;
    ANewGame();
    std::printf("%s\n", Milestone().c_str());
    TheEldersErrand();
    std::printf("%s\n", Milestone().c_str());
    Supplies();
    std::printf("%s\n", Milestone().c_str());
    IntoTheMeadow();
    std::printf("%s\n", Milestone().c_str());
    OverTheBridge();
    std::printf("%s\n", Milestone().c_str());
}

}  // namespace rpg::test
