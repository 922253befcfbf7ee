/*
 * Checks the manager's two bags, its start-up and the decisions it takes each frame. Bag changes
 * are written as table rows that Check() plays: it sets the bags and the selected item, makes one
 * change and compares both bags, the log and the buy button. The start-up test fills its lists
 * before the first frame, because that frame reads them. The remaining tests raise flags or change
 * gold, run a frame and look at what the manager has written.
 */
#include <gtest/gtest.h>

#include "platform/Objects.h"
#include "tests/game/GameFixture.h"

namespace rpg::test {

namespace {

using Change = void (*)(GameManager&, const std::string&);
// These have no captures, so they convert to plain function pointers. Check() relies on that when
// it compares a row's change with addItem.
constexpr Change addItem = [](GameManager& g, const std::string& n) { g.AddItem(n); };
constexpr Change addReward = [](GameManager& g, const std::string& n) { g.AddRewardItem(n); };
constexpr Change addRewardEquip = [](GameManager& g, const std::string& n) {
    g.AddRewardEquipItem(n);
};
constexpr Change removeItem = [](GameManager& g, const std::string& n) { g.RemoveItem(n); };
constexpr Change removeSold = [](GameManager& g, const std::string& n) { g.RemoveSoldItem(n); };

// One change of the bags: the item the shop or menu points at, the bags before and after, and
// the log line it must write ("" when it must write no warning or error).
struct BagCase {
    // The row is in the order of play: what is selected, the bags before, the name handed to the
    // change, then the bags after.
    const char* what;
    Change change;
    // The selected item, which need not be the one named below: the "Ghost" purchase has a potion
    // selected. Empty selects nothing.
    std::string kind;
    Slots items, equipment;
    std::string name;
    Slots itemsAfter, equipmentAfter;
    std::string logged;
};

// Three free slots, not a bag without slots, so there is room for new entries.
const Slots none(3);
// Full means that no slot is free. A held name can still grow, while a new one has nowhere to go.
const Slots fullItems{{"Potion", 2}, {"Ether", 1}, {"Old Key", 1}};
const Slots fullEquipment{{"Bronze Sword", 1}, {"Leather Armor", 1}, {"Throwing Axe", 1}};

// Reads a frame's movement decision from an update of its own, as the player's movement does.
class MovementProbe : public Component {
  public:
    // Starts as true, so false can only come from an update that read a closed gate.
    bool seen = true;
    void OnUpdate() override { seen = PlayerController::instance->canMove; }
    static void Describe(ClassBuilder<MovementProbe>&) {}
};

}  // namespace

RPG_COMPONENT(MovementProbe);

class GameManagerTest : public GameFixture {
  protected:
    // Plays one row from a fresh state. Both bags are compared even when the change concerns one,
    // so a unit that lands in the wrong bag is noticed.
    void Check(const BagCase& c) {
        SetBag(c.items, c.equipment);
        shop->selectedItem = c.kind.empty() ? nullptr : Find(c.kind);
        // Shop and menu point at the same item, so one column of the table serves purchases, sales
        // and uses alike.
        menu->activeItem = shop->selectedItem;
        // Cleared after the lookup and right before the change, so that the log checks see just
        // what the change wrote.
        log.Clear();
        // Locked first, since an unlocked button would prove nothing. The check then expects it
        // unlocked after addItem even when nothing was added, as with a full bag or an unknown
        // name.
        menu->buyItemButton->SetInteractable(false);
        c.change(*game, c.name);
        EXPECT_EQ(menu->buyItemButton->IsInteractable(), c.change == addItem)
            << c.what << ": only a purchase unlocks the buy button";
        EXPECT_EQ(Items(), c.itemsAfter) << c.what;
        EXPECT_EQ(EquipItems(), c.equipmentAfter) << c.what;
        if (c.logged.empty()) {
            // Counts errors as well as warnings, so a row with an empty text tolerates neither.
            EXPECT_EQ(log.Count(Log::Level::Warning) + log.Count(Log::Level::Error), 0u)
                << c.what << ":\n"
                << Faults();
        } else {
            EXPECT_TRUE(log.Contains(c.logged)) << c.what << ":\n" << Faults();
        }
    }
};

// For purchases the selected item's kind picks the bags and the name picks the entry. A held name
// grows in place, so Potion goes from 2 to 3 in a full bag; a new name needs a free slot. The
// reward rows select nothing and still reach a bag, so they do not depend on the selection.
TEST_F(GameManagerTest, AddingPutsOneUnitIntoTheBagsOfTheItemsKind) {
    Begin();
    const BagCase cases[] = {
        {"a held stack grows even in a full bag",
         addItem,
         "Potion",
         fullItems,
         none,
         "Potion",
         {{"Potion", 3}, {"Ether", 1}, {"Old Key", 1}},
         none,
         ""},
        {"a new item finds no room in a full bag", addItem, "Antidote", fullItems, none, "Antidote",
         fullItems, none, "No space to add item Antidote"},
        {"new equipment finds no room in a full bag", addItem, "Iron Sword", none, fullEquipment,
         "Iron Sword", none, fullEquipment, "No space to add equip item Iron Sword"},
        {"a new item takes the first free slot",
         addItem,
         "Antidote",
         {{"Potion", 2}, {"", 0}, {"Ether", 1}},
         none,
         "Antidote",
         {{"Potion", 2}, {"Antidote", 1}, {"Ether", 1}},
         none,
         ""},
        {"an item of both kinds enters both bags",
         addItem,
         "Throwing Axe",
         none,
         none,
         "Throwing Axe",
         {{"Throwing Axe", 1}, {"", 0}, {"", 0}},
         {{"Throwing Axe", 1}, {"", 0}, {"", 0}},
         ""},
        {"a battle status item goes with the consumables",
         addItem,
         "War Tonic",
         none,
         none,
         "War Tonic",
         {{"War Tonic", 1}, {"", 0}, {"", 0}},
         none,
         ""},
        {"a name outside the catalogue", addItem, "Potion", none, none, "Ghost", none, none,
         "Ghost Does Not Exist!!"},
        {"nothing selected adds nothing", addItem, "", none, none, "Potion", none, none, ""},
        {"a reward item finds no room in a full bag", addReward, "", fullItems, none, "Antidote",
         fullItems, none, "No space to add reward item Antidote"},
        {"a reward equip item finds no room in a full bag", addRewardEquip, "", none, fullEquipment,
         "Iron Sword", none, fullEquipment, "No space to add reward equip item Iron Sword"},
        {"a reward equip item joins its stack",
         addRewardEquip,
         "",
         none,
         fullEquipment,
         "Bronze Sword",
         none,
         {{"Bronze Sword", 2}, {"Leather Armor", 1}, {"Throwing Axe", 1}},
         ""},
        {"a reward outside the catalogue", addReward, "", none, none, "Ghost", none, none,
         "Ghost Does Not Exist!!"},
    };
    for (const BagCase& c : cases)
        Check(c);
}

// A stack loses one unit and keeps its slot while units remain. With its last unit the entry goes
// and later ones close the gap: Old Key moves from slot 2 to slot 1 with its amount of 2, and the
// free slot ends up last. Entries that already stand at 0 or -2 are cleared the same way. A name
// that is not held is logged, but a missing active item passes silently.
TEST_F(GameManagerTest, RemovingTakesOneUnitFromTheBagsOfTheItemsKind) {
    Begin();
    const BagCase cases[] = {
        {"the last unit in the middle moves the later entries up",
         removeItem,
         "Ether",
         {{"Potion", 1}, {"Ether", 1}, {"Old Key", 2}},
         none,
         "Ether",
         {{"Potion", 1}, {"Old Key", 2}, {"", 0}},
         none,
         ""},
        {"one of three stays in its slot",
         removeItem,
         "Potion",
         fullItems,
         none,
         "Potion",
         {{"Potion", 1}, {"Ether", 1}, {"Old Key", 1}},
         none,
         ""},
        {"an entry of amount 0 is removed",
         removeItem,
         "Potion",
         {{"Potion", 0}, {"Ether", 1}, {"Old Key", 1}},
         none,
         "Potion",
         {{"Ether", 1}, {"Old Key", 1}, {"", 0}},
         none,
         ""},
        {"an entry of negative amount is removed",
         removeItem,
         "Potion",
         {{"Potion", -2}, {"Ether", 1}, {"", 0}},
         none,
         "Potion",
         {{"Ether", 1}, {"", 0}, {"", 0}},
         none,
         ""},
        {"a name not held", removeItem, "Antidote", fullItems, none, "Antidote", fullItems, none,
         "Couldn't find Antidote"},
        {"an item of both kinds leaves both bags",
         removeItem,
         "Throwing Axe",
         {{"Throwing Axe", 2}, {"Potion", 1}, {"", 0}},
         {{"Bronze Sword", 1}, {"Throwing Axe", 1}, {"", 0}},
         "Throwing Axe",
         {{"Throwing Axe", 1}, {"Potion", 1}, {"", 0}},
         {{"Bronze Sword", 1}, {"", 0}, {"", 0}},
         ""},
        {"a battle status item is used from the consumables",
         removeItem,
         "War Tonic",
         {{"War Tonic", 1}, {"Potion", 1}, {"", 0}},
         none,
         "War Tonic",
         {{"Potion", 1}, {"", 0}, {"", 0}},
         none,
         ""},
        {"without an active item nothing is removed", removeItem, "", fullItems, none, "Potion",
         fullItems, none, ""},
        {"a sale takes from the bag of the selected item",
         removeSold,
         "Leather Armor",
         none,
         fullEquipment,
         "Leather Armor",
         none,
         {{"Bronze Sword", 1}, {"Throwing Axe", 1}, {"", 0}},
         ""},
        {"a battle status item sold leaves the bag",
         removeSold,
         "War Tonic",
         {{"War Tonic", 1}, {"", 0}, {"", 0}},
         none,
         "War Tonic",
         none,
         none,
         ""},
    };
    for (const BagCase& c : cases)
        Check(c);
}

// The result tells the caller whether the bag took the piece. A free slot is preferred to the
// stack, so a second Iron Sword becomes an entry of its own; a full bag falls back to the stack,
// where Leather Armor goes from 1 to 2. On refusal the bag stays as it was.
TEST_F(GameManagerTest, PuttingBackATakenOffPieceNeverLosesIt) {
    Begin();
    struct Case {
        const char* what;
        Slots before;
        std::string name;
        bool kept;
        Slots after;
        std::string logged;
    } const cases[] = {
        {"a free slot takes it as a new entry",
         {{"Iron Sword", 1}, {"", 0}, {"", 0}},
         "Iron Sword",
         true,
         {{"Iron Sword", 1}, {"Iron Sword", 1}, {"", 0}},
         ""},
        {"a full bag takes it onto its stack",
         fullEquipment,
         "Leather Armor",
         true,
         {{"Bronze Sword", 1}, {"Leather Armor", 2}, {"Throwing Axe", 1}},
         "Leather Armor goes to slot 1"},
        {"a full bag without its stack refuses it", fullEquipment, "Iron Sword", false,
         fullEquipment, "nope"},
        {"a name outside the catalogue is refused, so that the member keeps the piece", none,
         "Ghost", false, none, "Ghost Does Not Exist!!"},
    };
    for (const Case& c : cases) {
        SetBag(none, c.before);
        log.Clear();
        // A false result has to go with an unchanged bag, which the next check confirms; otherwise
        // the piece could exist twice.
        EXPECT_EQ(game->EquipItem(c.name), c.kept) << c.what;
        EXPECT_EQ(EquipItems(), c.after) << c.what;
        // Unlike in Check(), an empty text here asks nothing of the log.
        EXPECT_TRUE(c.logged.empty() || log.Contains(c.logged)) << c.what << ":\n" << Faults();
    }
}

TEST_F(GameManagerTest, StartUpFillsTheBagsFromTheStartingListsAndPacksTheItems) {
    // Set before Begin(), because the first frame copies these lists into the bags. The null in
    // the middle also voids its amount of 7.
    game->startingItems = {Find("Potion"), nullptr, Find("Antidote")};
    game->startingItemsAmount = {2, 7, 1};
    game->startingEquipItems = {nullptr, Find("Bronze Sword")};
    game->startingEquipItemsAmount = {0, 1};
    // Old contents in each slot show what start-up overwrites. Potion, a free slot and Antidote
    // replace the three Ethers, Old Key lies past the list and stays, and packing then moves
    // Antidote and Old Key up by one.
    SetBag({{"Ether", 4}, {"Ether", 4}, {"Ether", 4}, {"Old Key", 1}},
           {{"Iron Sword", 1}, {"Iron Sword", 1}, {"Leather Armor", 2}});
    Begin();
    EXPECT_EQ(GameManager::instance.Get(), game);
    EXPECT_TRUE(game->Owner().KeptAcrossScenes());
    EXPECT_EQ(Items(), (Slots{{"Potion", 2}, {"Antidote", 1}, {"Old Key", 1}, {"", 0}}))
        << "the absent entry's slot closes; slots past the list keep their contents";
    EXPECT_EQ(EquipItems(), (Slots{{"", 0}, {"Bronze Sword", 1}, {"Leather Armor", 2}}))
        << "the equipment bag is not packed at start";
    // Packing on request closes the gap that the null entry left at the front, and the two pieces
    // keep their order.
    game->SortEquipItems();
    EXPECT_EQ(EquipItems(), (Slots{{"Bronze Sword", 1}, {"Leather Armor", 2}, {"", 0}}));
}

TEST_F(GameManagerTest, HasItemLooksThroughEverySlotOfBothBags) {
    // The names looked for sit in the last slot of each bag, and the sword behind two free ones,
    // so a search that stops early or at a gap would miss them.
    SetBag({{"Potion", 1}, {"Ether", 1}, {"Old Key", 1}}, {{"", 0}, {"", 0}, {"Iron Sword", 1}});
    EXPECT_TRUE(game->HasItem("Old Key"));
    EXPECT_TRUE(game->HasItem("Iron Sword"));
    EXPECT_FALSE(game->HasItem("Antidote"));
    EXPECT_FALSE(game->HasItem("potion")) << "names compare exactly";
    EXPECT_FALSE(game->HasItem("")) << "a free slot holds no item";
}

// Raises one flag at a time, so a wrong answer points to a single flag. Three of them do not stop
// the player by themselves: cutSceneActive, saveMenuActive and skillsMenu.
TEST_F(GameManagerTest, ThePlayerWalksOnlyWhileNoScreenOwnsIt) {
    const struct {
        const char* name;
        // A pointer to member lets the loop set and clear the flag that the row names.
        bool GameManager::*flag;
        bool stopsThePlayer;
    } flags[] = {
        {"cutSceneActive", &GameManager::cutSceneActive, false},
        {"gameMenuOpen", &GameManager::gameMenuOpen, true},
        {"dialogActive", &GameManager::dialogActive, true},
        {"fadingBetweenAreas", &GameManager::fadingBetweenAreas, true},
        {"shopActive", &GameManager::shopActive, true},
        {"battleActive", &GameManager::battleActive, true},
        {"saveMenuActive", &GameManager::saveMenuActive, false},
        {"innActive", &GameManager::innActive, true},
        {"itemCharChoiceMenu", &GameManager::itemCharChoiceMenu, true},
        {"loadPromt", &GameManager::loadPromt, true},
        {"quitPromt", &GameManager::quitPromt, true},
        {"itemMenu", &GameManager::itemMenu, true},
        {"equipMenu", &GameManager::equipMenu, true},
        {"statsMenu", &GameManager::statsMenu, true},
        {"skillsMenu", &GameManager::skillsMenu, false},
        {"questJournalActive", &GameManager::questJournalActive, true},
    };
    Begin();
    for (const auto& f : flags) {
        game->*f.flag = true;
        // Preset to the opposite of the expected value, so the check passes only if the frame
        // really writes it.
        player->canMove = f.stopsThePlayer;  // whatever was written last is overwritten
        Frames(1);
        EXPECT_EQ(player->canMove, !f.stopsThePlayer) << "only " << f.name;
        EXPECT_EQ(game->confirmCanMove, !f.stopsThePlayer) << "only " << f.name;
        // Lowered again, or the next row would be judged with two flags up.
        game->*f.flag = false;
    }
    // saveMenuActive alone lets the player walk, so it is the game menu flag raised with it that
    // holds the player here.
    game->saveMenuActive = game->gameMenuOpen = true;  // as the save menu opens
    Frames(1);
    EXPECT_FALSE(player->canMove);
}

// Without a fixed order the probe would update before the manager and see the decision of the
// frame before, which is still true when the dialog flag goes up.
TEST_F(GameManagerTest, TheGateDecidesBeforeThePlayerMovesInTheSameFrame) {
    auto* probe = engine->CreateObject("Probe")->AddComponent<MovementProbe>();
    // Held back for the first frame so that the probe is the first to start, the order in which a
    // late decision would show.
    game->SetEnabled(false);
    Begin();  // the probe's class starts, and would update, first
    game->SetEnabled(true);
    // A frame with no flag up leaves the gate open, so the false below must stem from the very
    // next frame.
    Frames(1);
    game->dialogActive = true;
    Frames(1);
    EXPECT_FALSE(probe->seen) << "the movement of this frame already obeys the dialog";
}

// The first frame leaves 100 untouched, as the setting is off. Once it is on, each frame brings
// the gold back to 9999: after spending 500 it stands at 9499 until the next frame.
TEST_F(GameManagerTest, InfiniteGoldRefillsEveryFrame) {
    game->currentGold = 100;
    Begin();
    EXPECT_EQ(game->currentGold, 100);
    game->infiniteGold = true;
    Frames(1);
    EXPECT_EQ(game->currentGold, 9999);
    game->currentGold -= 500;
    Frames(1);
    EXPECT_EQ(game->currentGold, 9999) << "spending has no lasting effect";
}

}  // namespace rpg::test
