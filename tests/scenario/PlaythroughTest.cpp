#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scripts/menus/Shop.h"
#include "Scripts/story/EventManager.h"
#include "engine/PreferenceStore.h"
#include "platform/Prefs.h"
#include "tests/scenario/Journey.h"
#include "tests/support/TestContent.h"

namespace rpg::test {

// The sample game played from the title to the credits: the path a player takes, step by step,
// each step ending at a milestone. Positions are world units of the scene in play.
class Playthrough : public Journey {
  public:
    // Plays every step of the path, checking the summary after each.
    void PlayThePath();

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
        ASSERT_TRUE(
            PlayUntil([] { return EventManager::instance->CheckIfComplete("Opening Seen"); }, 5));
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
        Route({{12.25f, -0.75f}, {-4, -0.75f}});
        TalkTo({-4, 0.75f}, {-4, 1.5f});
        ASSERT_TRUE(game->shopActive);
        Choose(menu.buyButton);
        for (const char* item : {"Bronze Sword", "Leather Armor", "Potion", "Potion"}) {
            Choose(ForSale(item));
            Choose(menu.yesButtonBuy);
        }
        if (!mobile) Back();
        Choose(menu.exitShopButton);
        FollowTheDialog();
        ASSERT_FALSE(game->shopActive);
        OpenTheMenu();
        Wear("Bronze Sword", menu.equipCharChoiceButton1);
        Wear("Leather Armor", menu.equipCharChoiceButton2);
        CloseTheMenu();
    }
    // The shop's buy entry of the item.
    Button& ForSale(const std::string& item) const {
        const Shop& shop = *Shop::instance;
        for (size_t i = 0; i < shop.itemsForSale.size(); ++i)
            if (shop.itemsForSale[i] == item) return *shop.buyItemButtonsB.at(i);
        ADD_FAILURE() << "the shop sells no " << item;
        return *shop.buyItemButtonsB.at(0);
    }
    // In the open game menu: the piece of equipment put on the member of that button.
    void Wear(const std::string& piece, const Ref<SceneObject>& wearer) {
        GameMenu& menu = *GameMenu::instance;
        ASSERT_GE(BagSlot(piece, true), 0) << "no " << piece;
        Choose(menu.equip);
        Choose(menu.equipItemButtonsB.at(size_t(BagSlot(piece, true))));
        Choose(menu.useEquipItemButton);
        Choose(wearer);
        if (!mobile) Back();
    }
    // As a careful player does before a hard fight: potions from the game menu on every member
    // below two thirds of its HP, and ethers on a caster below half its SP.
    void HealUp() {
        GameMenu& menu = *GameMenu::instance;
        const Ref<SceneObject> members[] = {menu.itemCharChoiceButton1, menu.itemCharChoiceButton2,
                                            menu.itemCharChoiceButton3};
        OpenTheMenu();
        Choose(menu.item);
        for (size_t i = 0; i < 3 && i < game->characterStatus.size(); ++i) {
            const CharacterStatus& member = *game->characterStatus[i];
            if (!member.Owner().ActiveSelf()) continue;
            auto use = [&](const char* item, auto low) {
                while (low() && BagSlot(item) >= 0 && !HasFatalFailure()) {
                    Choose(menu.itemButtonsB.at(size_t(BagSlot(item))));
                    Choose(menu.useItemButton);
                    Choose(members[i]);
                }
            };
            use("Potion", [&] { return member.currentHP * 3 < member.maxHP * 2; });
            use("Ether", [&] { return member.currentSP * 2 < member.maxSP; });
        }
        CloseTheMenu();
    }
    void CloseTheMenu() {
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

    // Healed up, north to the old bridge, where the bandit waits; over it Sela joins, and the
    // meadow's chests, Wynn's net and the wolves of the flower field are found; then the tall grass
    // in the west, roamed for two battles more.
    void OverTheBridge() {
        HealUp();
        Route({{40.25f, -26.25f}, {34.25f, -26.25f}, {34.25f, -14}});
        // Onto the bridge: the bandit fights.
        Route({{26, -14}});
        Route({{14.5f, -14.75f}});
        TalkTo({14.5f, -14.75f}, {14.5f, -13.5f}, "Come with us!");
        OpenChest({15.5f, -14}, {15.5f, -13.5f});
        // Round the chest of coins, to open it from below.
        Route({{16.5f, -14.75f}, {16.5f, -19}, {14.5f, -19}});
        OpenChest({14.5f, -18.25f}, {14.5f, -17.5f});
        // Across the flower field and out of it by the net: the wolves; then the net.
        Route({{18, -19}, {18, -24.5f}, {22.6f, -24.5f}});
        Face({23.5f, -24.5f});
        Act();
        Route({{24, -24.5f}});
        Route({{24, -19}, {6, -19}});
        RoamTheGrass({6, -23.5f}, 3, 2);
    }

    // North to Garrick, who joins in reserve as the party is full.
    void Garrick() {
        Route({{6, -19}, {10, -19}});
        ASSERT_FALSE(Walk({10, -12})) << "Garrick speaks as the player steps up";
        FollowTheDialog();
    }
    // On to the cave mouth, where Garrick stays behind to guard the path; into the grotto.
    void IntoTheGrotto() {
        ASSERT_FALSE(Walk({9.5f, -7})) << "Garrick says farewell at the cave mouth";
        FollowTheDialog();
        Route({{9.5f, -6}});
        WalkThroughTheExit(0, 1, "LanternGrotto");
    }

    // The grotto's first hall: the hoard in the east (Mira takes up its sword), then the crate room
    // in the west, whose three crates pushed into their niches open the gate.
    void TheCratesAndTheGate() {
        Route({{20, -33.5f}, {20, -31.25f}});
        OpenChest({26.5f, -31}, {26.5f, -30.5f});
        // Mira takes up the hoard's Iron Sword.
        OpenTheMenu();
        Wear("Iron Sword", GameMenu::instance->equipCharChoiceButton1);
        CloseTheMenu();
        Route({{20, -31.25f}, {20, -33.5f}, {16, -33.5f}, {16, -32.3f}, {11.5f, -32.3f}});
        PushIntoItsNiche("Crate 2");
        PushIntoItsNiche("Crate 1");
        // Round the third crate to push it from below.
        Route({{10, -27}, {11.5f, -27}});
        PushIntoItsNiche("Crate 3");
        ASSERT_EQ(Objects::Find("Gate"), nullptr) << "the gate opened";
    }
    // Walks to just below the crate and pushes up until it rests in its niche.
    void PushIntoItsNiche(const std::string& name) {
        SceneObject& crate = *Objects::Find("Puzzle")->FindChild(name);
        const float x = crate.Position().x;
        Route({{x, -27}});
        for (int frame = 0; frame < 600 && crate.Position().y < -22.5f + 1e-4f; ++frame) {
            Steer(0, 1);
            Frames(1);
        }
        Steer(0, 0);
        Frames(mobile ? 12 : 2);
        ASSERT_NEAR(crate.Position().y, -22.5f, 1e-3f) << name << " in its niche";
        Route({{x, -27}});
    }

    // Through the gate, over the rope bridge to the Old Key's chest; back and down the west
    // steps to the hall beneath the bridge, east to the locked door, which the key opens.
    void TheBridgeAndTheKey() {
        Route({{11.5f, -32.3f}, {16, -32.3f}, {16, -33.5f}, {20, -33.5f}, {20, -20}});
        Route({{21.5f, -19.5f}, {21.5f, -9}, {21.5f, -5.25f}});
        OpenChest({19.5f, -5.25f}, {19.5f, -4.5f});
        Route({{21.5f, -5.25f}, {21.5f, -19.5f}, {10.8f, -19.5f}, {10.8f, -14.5f}});
        Route({{33, -14.5f}, {33, -11.75f}});
        Frames(5);
        ASSERT_EQ(Objects::Find("Locked Door"), nullptr) << "the key opened the door";
    }

    // Healed up, into the nest: the Ember Wraith, fought to its end; its ember taken, the cliff
    // stair leads up into the lighthouse.
    void TheEmberWraith() {
        HealUp();
        Route({{32.5f, -11.75f}, {32.5f, -9}, {33, -9}});
        const int won = wonBattles;
        Walk({33, -7.4f});
        ASSERT_EQ(wonBattles, won + 1) << "the wraith fought and beaten";
        Route({{33, -7.7f}});
        Face({33, -6.3f});
        Act();
        ASSERT_TRUE(Talking()) << "the ember";
        FollowTheDialog();
        ASSERT_TRUE(EventManager::instance->CheckIfComplete("Ember Wraith Defeated"));
        Route({{33.5f, -3}});
        WalkThroughTheExit(0, 1, "Lighthouse");
    }

    // The lantern relit; the elder's farewell; the credits, ended by a confirm or a tap, lead
    // back to the title.
    void TheLanternAndTheCredits() {
        Route({{10, -9.5f}, {10, -7.85f}});
        Face({10, -7.5f});
        Act();
        ASSERT_TRUE(Talking()) << "the lantern";
        FollowTheDialog();
        ASSERT_TRUE(PlayUntil([this] { return Talking(); }, 5)) << "the elder's farewell";
        FollowTheDialog();
        ASSERT_TRUE(PlayUntil([] { return Scenes::ActiveName() == "Credits"; }, 5)) << Logged();
        Frames(40);
        if (mobile)
            TapOn(*Objects::Find("Canvas")->FindChild("Background")->GetComponent<Button>());
        else
            Press();
        ASSERT_TRUE(PlayUntil([] { return Scenes::ActiveName() == "Title"; }, 5)) << Logged();
    }

    // Saves the game through the game menu's Save (slot 1), then, as at the next launch, starts
    // a new engine over the same preference file and continues slot 1 from the title.
    void SaveAndContinue() {
        OpenTheMenu();
        Choose(*GameMenu::instance->Owner().FindChild("Menu/Bar/Save")->GetComponent<Button>());
        CloseTheMenu();
        ASSERT_EQ(Prefs::GetString("Current_Scene_Slot1", ""), Scenes::ActiveName());
        const std::string scene = Scenes::ActiveName();
        store = OpenSqlitePreferenceStore(files.Path("prefs.db"));
        Play("Title");
        SceneObject& canvas = *Objects::Find("Canvas");
        for (const char* button : {"PressStart", "MainMenu/Continue", "LoadGame/Slots/Slot1"}) {
            Choose(*canvas.FindChild(button)->GetComponent<Button>());
            Frames(5);
        }
        ASSERT_TRUE(PlayUntil([&] { return Scenes::ActiveName() == scene; }, 5)) << Logged();
        Frames(30);
        Refresh();
    }

    TestContent files;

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

// The path, one step a milestone, and what the summary reads after it: the same by keys and by
// touch, as the seeded draws of the encounters and battles come in the same order. After a
// content change, PRINT_MILESTONES=1 prints every summary the path reaches, to mend the texts.
struct PathStep {
    const char* what;
    void (Playthrough::*play)();
    const char* milestone;
};

const PathStep kPath[] = {
    {"a new game", &Playthrough::ANewGame,
     "scene: Brinecliff\n"
     "party: Mira L1 (0 EXP)\n"
     "reserve: \n"
     "gold: 100\n"
     "items: Potion 2, Antidote 1\n"
     "equipment: \n"
     "worn: \n"
     "quests: \n"
     "events: Opening Heard, Opening Faded, Opening Seen\n"
     "chests: \n"},
    {"the elder's errand", &Playthrough::TheEldersErrand,
     "scene: Brinecliff\n"
     "party: Mira L1 (0 EXP), Tobin L1 (0 EXP)\n"
     "reserve: \n"
     "gold: 255\n"
     "items: Potion 4, Antidote 1, Ether 1\n"
     "equipment: \n"
     "worn: \n"
     "quests: Relight the Lantern..., Wynn's Lost Net...\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen\n"
     "chests: village_potion, village_gold, village_both\n"},
    {"supplies", &Playthrough::Supplies,
     "scene: Brinecliff\n"
     "party: Mira L1 (0 EXP), Tobin L1 (0 EXP)\n"
     "reserve: \n"
     "gold: 25\n"
     "items: Potion 6, Antidote 1, Ether 1\n"
     "equipment: \n"
     "worn: Mira Bronze Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net...\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen\n"
     "chests: village_potion, village_gold, village_both\n"},
    {"into the meadow", &Playthrough::IntoTheMeadow,
     "scene: WindyMeadow\n"
     "party: Mira L1 (56 EXP), Tobin L1 (56 EXP)\n"
     "reserve: \n"
     "gold: 63\n"
     "items: Potion 8, Antidote 1, Ether 1\n"
     "equipment: \n"
     "worn: Mira Bronze Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net...\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen\n"
     "chests: village_potion, village_gold, village_both\n"},
    {"over the bridge", &Playthrough::OverTheBridge,
     "scene: WindyMeadow\n"
     "party: Mira L2 (91 EXP), Tobin L2 (91 EXP), Sela L2 (90 EXP)\n"
     "reserve: \n"
     "gold: 259\n"
     "items: Potion 8, Antidote 1, Ether 1\n"
     "equipment: \n"
     "worn: Mira Bronze Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen, Sela Joined\n"
     "chests: village_potion, village_gold, village_both, meadow_ether, meadow_coins\n"},
    {"Garrick", &Playthrough::Garrick,
     "scene: WindyMeadow\n"
     "party: Mira L2 (91 EXP), Tobin L2 (91 EXP), Sela L2 (90 EXP)\n"
     "reserve: Garrick L3 (0 EXP)\n"
     "gold: 259\n"
     "items: Potion 8, Antidote 1, Ether 1\n"
     "equipment: \n"
     "worn: Mira Bronze Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen, Sela Joined, "
     "Garrick Joined\n"
     "chests: village_potion, village_gold, village_both, meadow_ether, meadow_coins\n"},
    {"into the grotto", &Playthrough::IntoTheGrotto,
     "scene: LanternGrotto\n"
     "party: Mira L2 (91 EXP), Tobin L2 (91 EXP), Sela L2 (90 EXP)\n"
     "reserve: \n"
     "gold: 259\n"
     "items: Potion 8, Antidote 1, Ether 1\n"
     "equipment: \n"
     "worn: Mira Bronze Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen, Sela Joined, "
     "Garrick Joined, Garrick Stayed Behind\n"
     "chests: village_potion, village_gold, village_both, meadow_ether, meadow_coins\n"},
    {"the crates and the gate", &Playthrough::TheCratesAndTheGate,
     "scene: LanternGrotto\n"
     "party: Mira L2 (91 EXP), Tobin L2 (91 EXP), Sela L2 (90 EXP)\n"
     "reserve: \n"
     "gold: 379\n"
     "items: Potion 8, Antidote 1, Ether 1\n"
     "equipment: Bronze Sword 1\n"
     "worn: Mira Iron Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen, Sela Joined, "
     "Garrick Joined, Garrick Stayed Behind, Grotto Gate Opened\n"
     "chests: village_potion, village_gold, village_both, meadow_ether, meadow_coins, "
     "grotto_hoard\n"},
    {"the bridge and the key", &Playthrough::TheBridgeAndTheKey,
     "scene: LanternGrotto\n"
     "party: Mira L2 (91 EXP), Tobin L2 (91 EXP), Sela L2 (90 EXP)\n"
     "reserve: \n"
     "gold: 379\n"
     "items: Potion 8, Antidote 1, Ether 1, Old Key 1\n"
     "equipment: Bronze Sword 1\n"
     "worn: Mira Iron Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern..., Wynn's Lost Net\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen, Sela Joined, "
     "Garrick Joined, Garrick Stayed Behind, Grotto Gate Opened\n"
     "chests: village_potion, village_gold, village_both, meadow_ether, meadow_coins, "
     "grotto_old_key, grotto_hoard\n"},
    {"the Ember Wraith", &Playthrough::TheEmberWraith,
     "scene: Lighthouse\n"
     "party: Mira L3 (126 EXP), Tobin L3 (126 EXP), Sela L3 (125 EXP)\n"
     "reserve: \n"
     "gold: 479\n"
     "items: Potion 5, Antidote 1, Old Key 1, Hi-Potion 1\n"
     "equipment: Bronze Sword 1\n"
     "worn: Mira Iron Sword, Tobin Leather Armor\n"
     "quests: Relight the Lantern, Wynn's Lost Net\n"
     "events: Elder Asked For Help, Opening Heard, Opening Faded, Opening Seen, Ember Wraith "
     "Defeated, Sela Joined, Garrick Joined, Garrick Stayed Behind, Grotto Gate Opened\n"
     "chests: village_potion, village_gold, village_both, meadow_ether, meadow_coins, "
     "grotto_old_key, grotto_hoard\n"},
    {"the lantern and the credits", &Playthrough::TheLanternAndTheCredits, "scene: Title\n"},
};

void Playthrough::PlayThePath() {
    for (const PathStep& step : kPath) {
        SCOPED_TRACE(step.what);
        (this->*step.play)();
        if (HasFatalFailure()) return;
        const std::string now = Milestone();
        if (std::getenv("PRINT_MILESTONES")) std::printf("%s:\n%s\n", step.what, now.c_str());
        EXPECT_EQ(now, step.milestone);
    }
}

TEST_F(Playthrough, ByKeys) {
    arrows = true;
    PlayThePath();
}

TEST_F(Playthrough, ByTouch) {
    mobile = true;
    PlayThePath();
}

// Saved at every milestone and continued in a new engine over the same file, the summary is
// unchanged and the path goes on from there.
TEST_F(Playthrough, SavedAndContinuedAtEveryMilestone) {
    store = OpenSqlitePreferenceStore(files.Path("prefs.db"));
    for (const PathStep& step : kPath) {
        SCOPED_TRACE(step.what);
        (this->*step.play)();
        if (HasFatalFailure()) return;
        if (Scenes::ActiveName() == "Title") break;  // the credits lead to a fresh title
        const std::string before = Milestone();
        SaveAndContinue();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Milestone(), before);
    }
}

}  // namespace rpg::test
