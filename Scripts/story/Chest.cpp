/*
 * Lets the player open a chest with the confirm button and hands over an item, gold or both.
 * Contact events keep canActivate up to date, and OnUpdate tries to open while confirm is down and
 * MayOpen agrees. TryToOpen sends an item through OfferItem to OpenWithItem and gold to
 * OpenWithGold. Both ways end in Opened, which shuts off further attempts, swaps the looks and
 * reports to ChestManager; an item refused for lack of room never gets there by itself.
 */
#include "Scripts/story/Chest.h"

#include "Scripts/common/FoundItemNotice.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Inn.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/BagEntries.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/DialogManager.h"
#include "platform/Input.h"

namespace rpg {

RPG_COMPONENT(Chest);

void Chest::Describe(ClassBuilder<Chest>& c) {
    c.Field("chestID", &Chest::chestID)
        .Field("open", &Chest::open)
        .Field("closed", &Chest::closed)
        .Field("openObject", &Chest::openObject)
        .Field("closedObject", &Chest::closedObject)
        .Field("openSound", &Chest::openSound)
        .Field("collectSound", &Chest::collectSound)
        .Field("item", &Chest::item)
        .Field("addItem", &Chest::addItem)
        .Field("gold", &Chest::gold)
        .Field("addGoldAmount", &Chest::addGoldAmount)
        .Field("onOpenChest", &Chest::onOpenChest)
        .Field("numberOfItemsHeld", &Chest::numberOfItemsHeld)
        .Field("numberOfEquipItemsHeld", &Chest::numberOfEquipItemsHeld);
}

namespace {

// The touch button opens a chest while it is held, so walking up with it down opens at once.
bool ConfirmHeld() {
    // The release counts as well, so a touch that ends in this frame is still taken.
    return GameButtons::ConfirmPressedOnDevices() ||
           VirtualInput::ButtonHeld("RPGConfirmTouch") ||
           VirtualInput::ButtonReleased("RPGConfirmTouch");
}

// A chest stays shut while another screen has the player's attention.
bool ScreenOpen() {
    const DialogManager* dialogs = DialogManager::instance;
    const Inn* inn = Inn::instance;
    const GameMenu* menu = GameMenu::instance;
    const GameManager* game = GameManager::instance;
    // Each manager is tested for null first, so one that does not exist counts as a closed screen
    // instead of blocking the chest.
    return (dialogs && IsShown(dialogs->dialogBox)) || (inn && IsShown(inn->innMenu)) ||
           (menu && IsShown(menu->menu)) || (game && game->battleActive);
}

}  // namespace

// Before the markers' first check: both watch this chest, and the open look shows once opened.
void Chest::OnCreate() {
    if (ChestObjectActivator* marker = openObject) {
        marker->chestToCheck = chestID;
        marker->activeIfComplete = true;
    }
    if (ChestObjectActivator* marker = closedObject) marker->chestToCheck = chestID;
}

void Chest::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() != "Player") return;
    canActivate = true;
    if (DialogManager* dialogs = DialogManager::instance) dialogs->dontOpenDialogAgain = false;
}

void Chest::OnContactExit(const Contact& contact) {
    if (contact.OtherTag() == "Player") canActivate = false;
}

void Chest::OnUpdate() {
    if (ConfirmHeld() && MayOpen()) TryToOpen();
}

bool Chest::MayOpen() const {
    // Both tests of the chest's state are needed: isClosed starts true on each new visit, so a
    // chest opened on an earlier one is recognised by its open look, which the marker switches on.
    return canActivate && isClosed && !IsShownSelf(open) && !ScreenOpen();
}

void Chest::TryToOpen() {
    onOpenChest.Invoke();
    GameManager* game = GameManager::instance;
    const Item* found = addItem;
    if (item && found) {
        // AddItem chooses the bags by the shop's selectedItem, not by the name it receives, so the
        // selection has to be set before the item is handed over.
        if (Shop* shop = Shop::instance) shop->selectedItem = addItem;
    }
    if (game) {
        // Taken afresh at each attempt, because the bags may have changed since the last one. With
        // 19 names in a bag of 20 slots, 19 < 20 lets the item in; with 20 it is refused.
        numberOfItemsHeld = OccupiedSlots(game->itemsHeld);
        numberOfEquipItemsHeld = OccupiedSlots(game->equipItemsHeld);
    }
    if (item && found && game) {
        if (IsConsumable(*found))
            OfferItem(size_t(numberOfItemsHeld) < game->itemsHeld.size(), "item bag");
        // An item of both kinds is handed over once.
        if (IsEquipment(*found) && isClosed)
            OfferItem(size_t(numberOfEquipItemsHeld) < game->equipItemsHeld.size(),
                      "equipment bag");
    }
    if (gold) OpenWithGold();
}

// A full bag leaves the item in the chest, which stays shut for a later try.
void Chest::OfferItem(bool fits, const std::string& bag) {
    if (fits) {
        OpenWithItem();
    } else if (Shop* shop = Shop::instance) {
        shop->ShowPrompt("You found a " + addItem->Owner().Name() + ".\nBut your " + bag +
                         " is full!");
    }
}

void Chest::OpenWithItem() {
    // Bags refer to items by itemName, so this name is passed on rather than the object's name
    // that the full-bag prompt shows.
    const std::string& name = addItem->itemName;
    if (GameManager* game = GameManager::instance) game->AddItem(name);
    Opened("You found a " + name + "!");
}

void Chest::OpenWithGold() {
    if (GameManager* game = GameManager::instance) game->currentGold += addGoldAmount;
    Opened("You found " + std::to_string(addGoldAmount) + " Gold!");
}

void Chest::Opened(const std::string& notice) {
    // Confirm can stay down for many frames; with this cleared, MayOpen fails from the next
    // OnUpdate on and the contents are not handed out again.
    isClosed = false;
    FoundItemNotice::SetText(notice);
    StartSequence(FoundItemNotice::Show(collectSound));
    SetShown(open, true);
    SetShown(closed, false);
    PlaySound(openSound);
    // Recorded by identifier, since isClosed belongs to this object and does not outlast the
    // scene.
    if (ChestManager* chests = ChestManager::instance) chests->MarkChestOpened(chestID);
}

}  // namespace rpg
