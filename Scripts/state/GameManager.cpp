/*
 * Holds the state the whole game shares: two item bags, gold, and flags for open menus and running
 * activities. OnStart publishes the instance and fills the bags, and OnUpdate turns the flags into
 * whether the player may move. Bag changes go through Bag, a short-lived view over a pair of
 * parallel vectors, and the adding and removing methods then refresh the menu lists. AddItem,
 * RemoveItem and RemoveSoldItem choose the bag by the item selected in the shop or menu, not by
 * the name they are given.
 */
#include "Scripts/state/GameManager.h"

#include "Scripts/common/FrameOrder.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/save/GameStateSlot.h"
#include "Scripts/state/BagEntries.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(GameManager);

void GameManager::Describe(ClassBuilder<GameManager>& c) {
    c.Priority(FrameOrder::GameState);
    c.Field("loadedSaveId", &GameManager::loadedSaveId)
        .Field("toolbar", &GameManager::toolbar)
        .Field("currentTab", &GameManager::currentTab)
        .Field("characterSlots", &GameManager::characterSlots)
        .Field("characterStatus", &GameManager::characterStatus)
        .Field("cutSceneActive", &GameManager::cutSceneActive)
        .Field("gameMenuOpen", &GameManager::gameMenuOpen)
        .Field("dialogActive", &GameManager::dialogActive)
        .Field("fadingBetweenAreas", &GameManager::fadingBetweenAreas)
        .Field("shopActive", &GameManager::shopActive)
        .Field("battleActive", &GameManager::battleActive)
        .Field("saveMenuActive", &GameManager::saveMenuActive)
        .Field("innActive", &GameManager::innActive)
        .Field("itemCharChoiceMenu", &GameManager::itemCharChoiceMenu)
        .Field("loadPromt", &GameManager::loadPromt)
        .Field("quitPromt", &GameManager::quitPromt)
        .Field("itemMenu", &GameManager::itemMenu)
        .Field("equipMenu", &GameManager::equipMenu)
        .Field("statsMenu", &GameManager::statsMenu)
        .Field("skillsMenu", &GameManager::skillsMenu)
        .Field("questJournalActive", &GameManager::questJournalActive)
        .Field("confirmCanMove", &GameManager::confirmCanMove)
        .Field("existingItems", &GameManager::existingItems)
        .Field("startingItems", &GameManager::startingItems)
        .Field("startingItemsAmount", &GameManager::startingItemsAmount)
        .Field("itemsHeld", &GameManager::itemsHeld)
        .Field("numberOfItems", &GameManager::numberOfItems)
        .Field("startingEquipItems", &GameManager::startingEquipItems)
        .Field("startingEquipItemsAmount", &GameManager::startingEquipItemsAmount)
        .Field("equipItemsHeld", &GameManager::equipItemsHeld)
        .Field("numberOfEquipItems", &GameManager::numberOfEquipItems)
        .Field("currentGold", &GameManager::currentGold)
        .Field("easy", &GameManager::easy)
        .Field("normal", &GameManager::normal)
        .Field("hard", &GameManager::hard)
        .Field("infiniteHP", &GameManager::infiniteHP)
        .Field("infiniteSP", &GameManager::infiniteSP)
        .Field("infiniteGold", &GameManager::infiniteGold)
        .Field("noEncounters", &GameManager::noEncounters);
    c.Operation("SortItems", &GameManager::SortItems);
    c.Operation("SortEquipItems", &GameManager::SortEquipItems);
    c.Operation("AddItem", &GameManager::AddItem);
    c.Operation("AddRewardItem", &GameManager::AddRewardItem);
    c.Operation("AddRewardEquipItem", &GameManager::AddRewardEquipItem);
    c.Operation("RemoveItem", &GameManager::RemoveItem);
    c.Operation("RemoveSoldItem", &GameManager::RemoveSoldItem);
    c.Operation("SaveData", &GameManager::SaveData);
    c.Operation("LoadData", &GameManager::LoadData);
}

namespace {

// The first slot holding that name, or -1; a free slot is no entry of any name.
int FindSlot(const std::vector<std::string>& names, const std::string& name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

}  // namespace

// One bag: parallel arrays of names and amounts whose capacity is the length of the names.
struct GameManager::Bag {
    // References, so a Bag works on the manager's own vectors and must not outlive them. Copying a
    // Bag gives a second view of the same data, which is why AddTo can take one by value.
    std::vector<std::string>& names;
    std::vector<int>& amounts;

    // An amount list set shorter than its names would leave slots without a count.
    Bag(std::vector<std::string>& names, std::vector<int>& amounts)
        : names(names), amounts(amounts) {
        amounts.resize(names.size());
    }

    int Find(const std::string& name) const { return FindSlot(names, name); }
    int FirstFree() const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].empty()) return int(i);
        return -1;
    }

    // Overwrites the slot without a range check, so callers pass an index below names.size().
    void Put(size_t slot, std::string name, int amount) {
        names[slot] = std::move(name);
        amounts[slot] = amount;
    }

    // Slot i takes the starting entry i; slots past the starting list keep what they hold.
    void Fill(const std::vector<Ref<Item>>& starting, const std::vector<int>& startingAmounts) {
        // Stops at the shorter of the two lists, so starting entries beyond the bag's capacity are
        // left out. A null entry empties its slot.
        for (size_t i = 0; i < starting.size() && i < names.size(); ++i) {
            if (const Item* entry = starting[i])
                Put(i, entry->itemName, EntryOrNone(startingAmounts, int(i)));
            else
                Put(i, "", 0);
        }
    }

    // Passes move each entry into a free slot before it until no held entry moves, so held
    // entries end packed at the front in their order.
    void Compact() {
        // For example, "", "", "A" becomes "", "A", "" in the first pass and "A", "", "" in the
        // second; the third moves nothing and ends the loop.
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t i = 0; i + 1 < names.size(); ++i) {
                if (!names[i].empty()) continue;
                // Read before the next line moves the name out. Two free slots side by side must
                // not count as a move, or the free places at the end would keep the loop running
                // forever.
                moved = moved || !names[i + 1].empty();
                Put(i, std::move(names[i + 1]), amounts[i + 1]);
                Put(i + 1, "", 0);
            }
        }
    }

    // Takes one unit from the first slot of that name. An unknown name is logged and changes
    // nothing.
    void RemoveOne(const std::string& name) {
        int slot = Find(name);
        if (slot < 0) {
            Log::Error("Couldn't find " + name);
            return;
        }
        // While units remain the slot stays. At zero the later entries move up to close the gap:
        // one "A" followed by "B" and a free slot becomes "B" and two free slots, so a packed bag
        // stays packed.
        if (--amounts[size_t(slot)] > 0) return;
        for (size_t i = size_t(slot); i + 1 < names.size(); ++i)
            Put(i, std::move(names[i + 1]), amounts[i + 1]);
        // Find has succeeded, so the bag has at least one slot and size() - 1 cannot wrap around.
        Put(names.size() - 1, "", 0);
    }
};

namespace {

void ShowMenuLists(bool equipmentToo) {
    GameMenu* menu = GameMenu::instance;
    // Bag changes also happen where no menu exists; there is then no list to refresh.
    if (!menu) return;
    menu->ShowItems();
    if (equipmentToo) menu->ShowEquipItems();
}

}  // namespace

GameManager::Bag GameManager::Consumables() {
    return Bag(itemsHeld, numberOfItems);
}
GameManager::Bag GameManager::Equipment() {
    return Bag(equipItemsHeld, numberOfEquipItems);
}

void GameManager::OnStart() {
    instance = this;
    Consumables().Fill(startingItems, startingItemsAmount);
    Equipment().Fill(startingEquipItems, startingEquipItemsAmount);
    // The bags, gold and flags live in this object, so it has to survive scene loads.
    Owner().KeepAcrossScenes();
    // Closes the gaps that null entries in the starting list left among the consumables.
    SortItems();
}

void GameManager::OnUpdate() {
    // Set again at each update, so whatever was spent is back by the next one.
    if (infiniteGold) currentGold = 9999;
    // Worked out afresh at each update, so a value written straight to canMove lasts only until
    // the next one. To hold the player still, set one of these flags.
    confirmCanMove = !(gameMenuOpen || dialogActive || fadingBetweenAreas || shopActive ||
                       battleActive || innActive || itemCharChoiceMenu || loadPromt || quitPromt ||
                       itemMenu || equipMenu || statsMenu || questJournalActive);
    if (PlayerController* player = PlayerController::instance) player->canMove = confirmCanMove;
}

// The first entry with exactly this name wins. AddTo and EquipItem use a null result to recognise
// names the game does not know.
Item* GameManager::GetItemDetails(const std::string& itemToGrab) const {
    for (const Ref<Item>& entry : existingItems)
        if (entry && entry->itemName == itemToGrab) return entry;
    return nullptr;
}

void GameManager::SortItems() {
    Consumables().Compact();
}
void GameManager::SortEquipItems() {
    Equipment().Compact();
}

// Checks in order: an unknown name is refused even if a slot holds it, then an existing stack
// grows by one, then a free slot is opened. A full bag can therefore still take another unit of
// something it holds, and the warning comes only when neither way is open.
void GameManager::AddTo(Bag bag, const std::string& itemToAdd, const std::string& noSpaceWarning) {
    int slot = bag.Find(itemToAdd);
    if (!GetItemDetails(itemToAdd)) {
        Log::Error(itemToAdd + " Does Not Exist!!");
    } else if (slot >= 0) {
        ++bag.amounts[size_t(slot)];
    } else if (int free = bag.FirstFree(); free >= 0) {
        bag.Put(size_t(free), itemToAdd, 1);
    } else {
        Log::Warning(noSpaceWarning + itemToAdd);
    }
}

void GameManager::AddItem(const std::string& itemToAdd) {
    Shop* shop = Shop::instance;
    // The shop's selection decides the bag, while `itemToAdd` is the name stored. An item that
    // counts as both consumable and equipment goes into both bags, and without a selection nothing
    // is added.
    if (const Item* kind = shop ? shop->selectedItem.Get() : nullptr) {
        if (IsConsumable(*kind)) AddTo(Consumables(), itemToAdd, "No space to add item ");
        if (IsEquipment(*kind)) AddTo(Equipment(), itemToAdd, "No space to add equip item ");
    }
    ShowMenuLists(true);
    GameMenu* menu = GameMenu::instance;
    // Enabled again whether or not an item was added, so a full bag does not leave the button
    // dead.
    if (Button* buy = menu ? menu->buyItemButton.Get() : nullptr) buy->SetInteractable(true);
}

// The caller chooses the bag by choosing the method; neither this one nor AddRewardEquipItem
// checks the item's kind.
void GameManager::AddRewardItem(const std::string& itemToAdd) {
    AddTo(Consumables(), itemToAdd, "No space to add reward item ");
    ShowMenuLists(false);
}

void GameManager::AddRewardEquipItem(const std::string& itemToAdd) {
    AddTo(Equipment(), itemToAdd, "No space to add reward equip item ");
    ShowMenuLists(false);
}

// Returns true when the bag took the piece; on false the caller still has it and must not drop it.
// Unlike AddTo, a free slot comes before an existing stack: one "Sword" and a free slot become two
// slots of one each, not a stack of two.
bool GameManager::EquipItem(const std::string& itemToAdd) {
    Bag bag = Equipment();
    bool kept = true;
    if (int free = bag.FirstFree(); free >= 0) {
        // A piece of unknown name (renamed since it was put on) would vanish: the member keeps it.
        kept = GetItemDetails(itemToAdd) != nullptr;
        if (kept)
            bag.Put(size_t(free), itemToAdd, 1);
        else
            Log::Error(itemToAdd + " Does Not Exist!!");
    } else {
        // A full bag takes the piece onto a stack of its own name; without one it has no place.
        Log::Info("nope");
        int slot = bag.Find(itemToAdd);
        // No look-up in existingItems here: a stack already carrying the name is enough.
        kept = slot >= 0;
        if (kept) {
            Log::Info("item to add " + itemToAdd);
            Log::Info(itemToAdd + " goes to slot " + std::to_string(slot));
            ++bag.amounts[size_t(slot)];
        }
    }
    ShowMenuLists(false);
    return kept;
}

// Looks at the first slot of that name only, and answers false when the bag holds none.
bool GameManager::IsLastEquipUnit(const std::string& item) {
    Bag bag = Equipment();
    int slot = bag.Find(item);
    return slot >= 0 && bag.amounts[size_t(slot)] <= 1;
}

// A null kind removes nothing and leaves the menu lists as they are. An item of both kinds loses
// one unit from each bag.
void GameManager::RemoveOfKind(const Item* kind, const std::string& itemToRemove) {
    if (!kind) return;
    if (IsConsumable(*kind)) {
        Consumables().RemoveOne(itemToRemove);
        ShowMenuLists(true);
    }
    if (IsEquipment(*kind)) {
        Equipment().RemoveOne(itemToRemove);
        ShowMenuLists(true);
    }
}

// The kind comes from the menu's active item, so that selection has to be set before the call.
void GameManager::RemoveItem(const std::string& itemToRemove) {
    GameMenu* menu = GameMenu::instance;
    RemoveOfKind(menu ? menu->activeItem.Get() : nullptr, itemToRemove);
}

// Differs from RemoveItem in taking the kind from the shop's selection.
void GameManager::RemoveSoldItem(const std::string& itemToRemove) {
    Shop* shop = Shop::instance;
    RemoveOfKind(shop ? shop->selectedItem.Get() : nullptr, itemToRemove);
}

// An empty name is reported as not held even when a bag has free slots, because FindSlot refuses
// it.
bool GameManager::HasItem(const std::string& searchItem) const {
    return FindSlot(itemsHeld, searchItem) >= 0 || FindSlot(equipItemsHeld, searchItem) >= 0;
}

// The caller names the bag, so this works without a selection in the menu or the shop.
void GameManager::DiscardOne(const std::string& itemToDiscard, bool fromEquipment) {
    (fromEquipment ? Equipment() : Consumables()).RemoveOne(itemToDiscard);
    ShowMenuLists(true);
}

void GameManager::SaveData(int saveSlot) {
    GameStateSlot::Save(*this, saveSlot);
}

void GameManager::LoadData(int saveSlot) {
    GameStateSlot::Load(*this, GameStateSlot::GameSkills(), saveSlot);
}

}  // namespace rpg
