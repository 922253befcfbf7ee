/*
 * Tests treasure chests and the component that checks the bag for an item, both inside a small
 * story world. A test builds and configures its object, Begin starts the world, Arrive and Depart
 * move the player in and out of a chest's area, and Press confirms. Hooks made by Pinger leave
 * entries in a journal that Pings counts, so a test can tell how often each one ran. The other
 * results are read from the looks, the chest list, the bags, the gold and the notices.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Scripts/story/Chest.h"
#include "Scripts/story/ItemChecker.h"
#include "platform/Objects.h"
#include "tests/game/story/StoryFixture.h"

namespace rpg::test {

class ChestTest : public StoryFixture {
  protected:
    // A chest "meadow" as the sample game builds one: two looks, each with its marker, the
    // open sound 1 and the collect sound 2. Its parts are in place when it first becomes active,
    // as when a scene creates it.
    Chest& MakeChest(const std::string& id = "meadow") {
        SceneObject* holder = engine->CreateObject("Treasure");
        holder->SetActive(false);
        SceneObject* root = engine->CreateObject("Chest", holder);
        SceneObject* open = engine->CreateObject("Open", root);
        SceneObject* closed = engine->CreateObject("Closed", root);
        open->SetActive(false);
        // The markers sit beside the looks and not inside them, so switching a look off leaves its
        // marker active.
        auto* openMarker = engine->CreateObject("Open Marker", root)->AddComponent<ChestObjectActivator>();
        openMarker->objectToActivate = open;
        auto* closedMarker =
            engine->CreateObject("Closed Marker", root)->AddComponent<ChestObjectActivator>();
        closedMarker->objectToActivate = closed;
        Chest* chest = root->AddComponent<Chest>();
        chest->chestID = id;
        chest->open = open;
        chest->closed = closed;
        chest->openObject = openMarker;
        chest->closedObject = closedMarker;
        chest->openSound = 1;
        chest->collectSound = 2;
        chest->onOpenChest = Pinger("Attempt");
        holder->SetActive(true);
        return *chest;
    }
    static bool ShowsOpen(const Chest& chest) {
        // Asks for both looks at once, so a chest showing open and closed together does not count
        // as open.
        return chest.open->ActiveSelf() && !chest.closed->ActiveSelf();
    }
    std::string Prompt() const {
        // A hidden prompt reads as empty, so text left over in it is not taken for a message.
        return shop->goldprompt->ActiveSelf() ? shop->promptText->text : "";
    }
};

TEST_F(ChestTest, AnOpeningHandsOverWhatFitsAndAnnouncesIt) {
    // Three slots filled with other things leave neither a free slot nor a stack of the found item
    // to add to.
    const Slots fullItems(3, {"Ether", 1});
    const Slots fullEquipment(3, {"Iron Sword", 1});
    // opened tells whether the chest ends up open, and openSounds is the count expected of both
    // sounds. An item and gold together give 2, one for each, and the gold's notice is the one
    // left showing. With a full bag the gold still opens the chest, so the count is 1 and the item
    // appears only in the prompt.
    const struct {
        const char* what;
        const char* item;  // nullptr: none
        int gold;
        Slots items, equipment;
        bool opened;
        Slots itemsAfter, equipmentAfter;
        std::string notice, prompt;
        int openSounds;
    } cases[] = {
        {"an item with room", "Potion", 0, {}, {}, true, {{"Potion", 1}}, {},
         "You found a Potion!", "", 1},
        {"an item, its bag full", "Potion", 0, fullItems, {}, false, fullItems, {}, "",
         "You found a Potion.\nBut your item bag is full!", 0},
        {"equipment, its bag full", "Bronze Sword", 0, {}, fullEquipment, false, {},
         fullEquipment, "", "You found a Bronze Sword.\nBut your equipment bag is full!", 0},
        {"an item and gold", "Potion", 50, {}, {}, true, {{"Potion", 1}}, {}, "You found 50 Gold!",
         "", 2},
        {"an item and gold, the bag full: the gold opens it, the item is lost", "Potion", 50,
         fullItems, {}, true, fullItems, {}, "You found 50 Gold!",
         "You found a Potion.\nBut your item bag is full!", 1},
        {"gold alone", nullptr, 25, {}, {}, true, {}, {}, "You found 25 Gold!", "", 1},
        {"an item of both kinds is handed over once", "Throwing Axe", 0, {}, {}, true,
         {{"Throwing Axe", 1}}, {{"Throwing Axe", 1}}, "You found a Throwing Axe!", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The table lists just the filled slots; padding to three makes them comparable with the
        // whole bag.
        auto pad = [](Slots slots) {
            slots.resize(3, {"", 0});
            return slots;
        };
        SetBag(pad(c.items), pad(c.equipment));
        game->currentGold = 100;
        Chest& chest = MakeChest();
        // The flags item and gold say what the chest holds, apart from the item pointer and the
        // amount, so both halves are set for each case.
        chest.item = c.item != nullptr;
        chest.addItem = c.item ? Find(c.item) : nullptr;
        chest.gold = c.gold > 0;
        chest.addGoldAmount = c.gold;
        Begin();
        Arrive(chest);
        Press();
        EXPECT_EQ(ShowsOpen(chest), c.opened);
        EXPECT_EQ(chests->CheckIfOpened("meadow"), c.opened);
        EXPECT_EQ(game->currentGold, 100 + c.gold);
        EXPECT_EQ(Items(), pad(c.itemsAfter));
        EXPECT_EQ(EquipItems(), pad(c.equipmentAfter));
        // The prompt is read right after the press, while the notice gets 30 frames to appear.
        EXPECT_EQ(Prompt(), c.prompt);
        Frames(30);
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_EQ(Played("sfx1"), c.openSounds);
        EXPECT_EQ(Played("sfx2"), c.openSounds) << "the collect sound, once per notice";
        // A second press shows the difference: an opened chest no longer runs its hook, so the
        // count stays 1, but a refused one can be tried again and reaches 2.
        Press();
        EXPECT_EQ(Pings("Attempt"), c.opened ? 1 : 2) << "an opened chest stays shut";
    }
}

TEST_F(ChestTest, AnEmptyChestRunsItsHookAtEveryPressAndNeverOpens) {
    // Neither the item flag nor the gold flag is set here, so a press has nothing to hand over.
    Chest& chest = MakeChest();
    Begin();
    Arrive(chest);
    for (int i = 0; i < 3; ++i)
        Press();
    EXPECT_EQ(Pings("Attempt"), 3);
    EXPECT_FALSE(ShowsOpen(chest));
    EXPECT_FALSE(chests->CheckIfOpened("meadow"));
}

TEST_F(ChestTest, ItStaysShutOutsideItsAreaAndWhileAnotherScreenIsOpen) {
    // Each entry holds one condition that must block the chest. The first looks the chest up when
    // it runs, because the table is built before any chest exists.
    const struct {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"the player walked away", [this] { Depart(*Objects::FindFirst<Chest>()); }},
        {"a dialog", [this] { dialogs->dialogBox->SetActive(true); }},
        {"the inn", [this] { inn->innMenu->SetActive(true); }},
        {"the game menu", [this] { menu->menu->SetActive(true); }},
        {"a battle", [this] { game->battleActive = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Chest& chest = MakeChest();
        // Gives the chest something to open for, so only the condition under test can keep it
        // shut.
        chest.gold = true;
        Begin();
        Arrive(chest);
        // Applied after the player has arrived, so the chest has to check it at the press and not
        // just on entry.
        c.set();
        Press();
        EXPECT_FALSE(ShowsOpen(chest));
        EXPECT_EQ(Pings("Attempt"), 0);
    }
}

TEST_F(ChestTest, AHeldTouchConfirmOpensItOnTheFirstFrameInside) {
    Chest& chest = MakeChest();
    chest.gold = true;
    Begin();
    // Held for ten frames before the player arrives, so the chest must respond to the held state
    // and not to the moment of pressing.
    SetButton("RPGConfirmTouch", true);
    Frames(10);
    Arrive(chest);
    Frames(1);
    EXPECT_TRUE(ShowsOpen(chest));
}

TEST_F(ChestTest, AChestOpenedEarlierShowsOpenBeforeItsFirstFrameAndStaysShut) {
    Begin();
    // The mark must be in the list before the chest is created, since the chest takes its look
    // from there.
    chests->MarkChestOpened("grotto");
    Chest& chest = MakeChest("grotto");
    chest.gold = true;
    chest.addGoldAmount = 10;
    // With confirm held, a chest still able to open would do so in the one frame that follows,
    // adding 10 gold and an "Attempt".
    SetButton("RPGConfirmTouch", true);
    Arrive(chest);
    Frames(1);
    EXPECT_TRUE(ShowsOpen(chest));
    EXPECT_EQ(game->currentGold, 0);
    EXPECT_EQ(Pings("Attempt"), 0);
}

TEST_F(ChestTest, AnUnlistedChestMarksThePlaceholderAndLooksClosedAgainNextTime) {
    Begin();
    // The id is not in the chest list. Opening still changes the look and pays out, but the mark
    // cannot be kept under this id, which is logged as an error.
    Chest& first = MakeChest("nowhere");
    first.gold = true;
    Frames(1);
    Arrive(first);
    Press();
    EXPECT_TRUE(ShowsOpen(first));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Chest nowhere does not exist"));
    // A second chest with the same id stands for the next visit: it finds no mark of its own and
    // starts closed.
    Chest& again = MakeChest("nowhere");
    Frames(1);
    EXPECT_FALSE(ShowsOpen(again));
}

class ItemCheckerTest : public StoryFixture {
  protected:
    // Returns the component, so a test can set its options before Begin runs the first frame.
    ItemChecker& Checker(const std::string& item) {
        auto* checker = engine->CreateObject("Door")->AddComponent<ItemChecker>();
        checker->itemToCheck = Find(item);
        checker->itemAvailable = Pinger("Available");
        checker->itemMissing = Pinger("Missing");
        return *checker;
    }
};

TEST_F(ItemCheckerTest, EveryFrameExactlyOneHookRunsAndAFoundItemStaysFound) {
    SetBag({{"Potion", 2}, {"", 0}, {"", 0}}, Slots(3));
    ItemChecker& door = Checker("Old Key");
    Begin();
    Frames(2);
    // Begin runs one frame and Frames two more, which makes three.
    EXPECT_EQ(Pings("Missing"), 3);
    EXPECT_EQ(Pings("Available"), 0);

    // A bag slot is spread over two arrays, the name in one and the count in the other at the same
    // index.
    game->itemsHeld[1] = "Old Key";
    game->numberOfItems[1] = 1;
    Frames(1);
    // The key is there for one frame only. The two frames after it still run "Available", because
    // gotItem stays set.
    game->itemsHeld[1] = "";
    Frames(2);
    EXPECT_EQ(Pings("Missing"), 3);
    EXPECT_EQ(Pings("Available"), 3) << "found once, found for good";
    EXPECT_TRUE(door.gotItem);
}

TEST_F(ItemCheckerTest, APresetFindRunsItsHookFromTheFirstFrameWithoutLookingInTheBag) {
    ItemChecker& door = Checker("Old Key");
    // With gotItem already true the search is skipped, and with it the removal, so the key stays
    // in the bag despite the option below.
    door.gotItem = true;
    door.removeItemIfPresent = true;
    SetBag({{"Old Key", 1}, {"", 0}, {"", 0}}, Slots(3));
    Begin();
    EXPECT_EQ(Pings("Available"), 1);
    EXPECT_EQ(Items(), (Slots{{"Old Key", 1}, {"", 0}, {"", 0}}));
}

TEST_F(ItemCheckerTest, RemovingTakesTheWholeStackOnceAndSaysSo) {
    // Places the key in both bags. The stack of 3 leaves the item bag and Ether moves up from the
    // third slot to the second, while the single key in the equipment bag stays.
    SetBag({{"Potion", 2}, {"Old Key", 3}, {"Ether", 1}}, {{"Old Key", 1}, {"", 0}, {"", 0}});
    Checker("Old Key").removeItemIfPresent = true;
    Begin();
    EXPECT_EQ(Items(), (Slots{{"Potion", 2}, {"Ether", 1}, {"", 0}}));
    EXPECT_EQ(EquipItems(), (Slots{{"Old Key", 1}, {"", 0}, {"", 0}})) << "not searched";
    Frames(30);
    EXPECT_EQ(Notice(), "You gave Old Key!");
    // Long enough for the notice to go away; a removal repeated each frame would keep bringing it
    // back.
    Wait(2.5f);
    Frames(60);
    EXPECT_EQ(Notice(), "") << "once";
    // Starts the count afresh, so five frames must give five entries although the key is gone.
    Journal().clear();
    Frames(5);
    EXPECT_EQ(Pings("Available"), 5);
}

}  // namespace rpg::test
