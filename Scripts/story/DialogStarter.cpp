/*
 * Decides on each update whether a dialog may begin and, as it begins, trades items and gold and
 * packs everything else into a DialogHandOver. Contact events keep canActivate up to date, and
 * OnUpdate tries a start by arrival and then one by confirm press. Both go through MayStart and
 * OpenUnlessHeldBack to OpenDialog, which prepares the shared Shop and Inn instances and passes
 * the hand-over to DialogManager last. An exchange that went through clears its flag, so later
 * talks do not repeat it, while a gift that found no room or an item not found in the bags keeps
 * its flag for another try.
 */
#include "Scripts/story/DialogStarter.h"

#include "Scripts/common/FrameOrder.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Inn.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/BagEntries.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(DialogStarter);

// canActivate and originalFacing are left out because they are pure runtime state, set by contacts
// and by OnStart. Required applies to the field just before it, the dialog, yet the code still
// copes with a null one.
void DialogStarter::Describe(ClassBuilder<DialogStarter>& c) {
    c.Priority(FrameOrder::DialogStarters)
        .Field("headSpriteRenderer", &DialogStarter::headSpriteRenderer)
        .Field("bodySpriteRenderer", &DialogStarter::bodySpriteRenderer)
        .Field("headUp", &DialogStarter::headUp)
        .Field("headDown", &DialogStarter::headDown)
        .Field("headLeft", &DialogStarter::headLeft)
        .Field("headRight", &DialogStarter::headRight)
        .Field("bodyUp", &DialogStarter::bodyUp)
        .Field("bodyDown", &DialogStarter::bodyDown)
        .Field("bodyLeft", &DialogStarter::bodyLeft)
        .Field("bodyRight", &DialogStarter::bodyRight)
        .Field("animator", &DialogStarter::animator)
        .Field("saveDefaultRotation", &DialogStarter::saveDefaultRotation)
        .Field("originalHeadSprite", &DialogStarter::originalHeadSprite)
        .Field("originalBodySprite", &DialogStarter::originalBodySprite)
        .Field("dialog", &DialogStarter::dialog)
        .Required()
        .Field("dialogChoices", &DialogStarter::dialogChoices)
        .Field("activateOnAwake", &DialogStarter::activateOnAwake)
        .Field("activateOnButtonPress", &DialogStarter::activateOnButtonPress)
        .Field("activateOnEnter", &DialogStarter::activateOnEnter)
        .Field("waitBeforeActivatingDialog", &DialogStarter::waitBeforeActivatingDialog)
        .Field("waitTime", &DialogStarter::waitTime)
        .Field("displayName", &DialogStarter::displayName)
        .Field("addNewPartyMember", &DialogStarter::addNewPartyMember)
        .Field("partyMemberToAdd", &DialogStarter::partyMemberToAdd)
        .Field("destroyAfterJoining", &DialogStarter::destroyAfterJoining)
        .Field("isInn", &DialogStarter::isInn)
        .Field("innPrice", &DialogStarter::innPrice)
        .Field("isShop", &DialogStarter::isShop)
        .Field("shopItems", &DialogStarter::shopItems)
        .Field("ItemsForSale", &DialogStarter::ItemsForSale)
        .Field("receiveItem", &DialogStarter::receiveItem)
        .Field("itemToReceive", &DialogStarter::itemToReceive)
        .Field("giveItem", &DialogStarter::giveItem)
        .Field("itemToGive", &DialogStarter::itemToGive)
        .Field("receiveGold", &DialogStarter::receiveGold)
        .Field("goldAmount", &DialogStarter::goldAmount)
        .Field("questToMark", &DialogStarter::questToMark)
        .Field("markComplete", &DialogStarter::markComplete)
        .Field("eventToMark", &DialogStarter::eventToMark)
        .Field("markEventComplete", &DialogStarter::markEventComplete)
        .Field("onCanActivate", &DialogStarter::onCanActivate)
        .Field("onDialogStart", &DialogStarter::onDialogStart)
        .Field("numberOfItemsHeld", &DialogStarter::numberOfItemsHeld)
        .Field("numberOfEquipItemsHeld", &DialogStarter::numberOfEquipItemsHeld);
}

namespace {

// Used as the closing lines of a starter without a dialog. It lives at namespace scope so that
// OpenDialog can bind a reference to it.
const std::vector<std::string> noLines;

// Reads the same two animator parameters that Face writes, so a facing saved here can be put back
// unchanged.
Vec2 FacingOf(const Animator& animator) {
    return {animator.GetFloat("lastMoveX"), animator.GetFloat("lastMoveY")};
}

}  // namespace

void DialogStarter::OnStart() {
    if (shopItems.size() > ItemsForSale.size())
        Log::Warning("[DialogStarter] \"" + Owner().Path() + "\" sells more than its " +
                         std::to_string(ItemsForSale.size()) + " places; the rest are left out",
                     this);
    // Only as many places are written as there are shop items; later places keep what they held.
    // With 40 places, 3 items fill places 0 to 2, and of 42 items the last two are dropped. A null
    // item gives an empty name, so the items after it keep their positions.
    for (size_t i = 0; i < shopItems.size() && i < ItemsForSale.size(); ++i)
        ItemsForSale[i] = shopItems[i] ? shopItems[i]->itemName : "";
    if (!dialog)
        Log::Warning(
            "[DialogStarter] \"" + Owner().Path() + "\" has no dialog; it opens as one of no lines",
            this);
    // The look has to be saved before the first turn, since Face overwrites the sprites and the
    // animator parameters. Each part is saved on its own, so a character with only an animator
    // works too.
    if (saveDefaultRotation) {
        if (headSpriteRenderer) originalHeadSprite = headSpriteRenderer->sprite;
        if (bodySpriteRenderer) originalBodySprite = bodySpriteRenderer->sprite;
        if (animator) originalFacing = FacingOf(*animator);
    }
}

void DialogStarter::OnContactEnter(const Contact& contact) {
    // Other colliders touching the trigger area must not count, or a dialog could start without
    // the player being in reach.
    if (!contact.other.CompareTag("Facing Collider")) return;
    canActivate = true;
    onCanActivate.Invoke();
}

void DialogStarter::OnContactExit(const Contact& contact) {
    if (!contact.other.CompareTag("Facing Collider")) return;
    canActivate = false;
    // An arrival-started dialog starts again on the next visit.
    if (!activateOnButtonPress) activateOnEnter = true;
}

// The order matters when both starts are possible in one frame: once the first has shown the box,
// MayStart refuses the second.
void DialogStarter::OnUpdate() {
    StartByItself();
    StartByButton();
}

// Neither the dialog box, the inn nor the game menu is open.
bool DialogStarter::MayStart() const {
    DialogManager* dialogs = DialogManager::instance;
    // Callers rely on the null test here, because OpenUnlessHeldBack and OpenDialog use
    // DialogManager::instance without checking it. A missing inn or menu, in contrast, does not
    // stop a dialog.
    if (!dialogs || IsShown(dialogs->dialogBox)) return false;
    if (Inn* inn = Inn::instance; inn && IsShown(inn->innMenu)) return false;
    if (GameMenu* menu = GameMenu::instance; menu && IsShown(menu->menu)) return false;
    return true;
}

void DialogStarter::StartByItself() {
    // Even activateOnAwake waits for canActivate, so the dialog starts at the first update in
    // which the player's contact is there.
    if (!(activateOnAwake || activateOnEnter) || !canActivate || !MayStart()) return;
    HoldPlayer();
    onDialogStart.Invoke();
    // Cleared so that one arrival starts one dialog; OnContactExit sets it again. activateOnAwake
    // is cleared only in OpenDialog, so it survives a start that was held back.
    activateOnEnter = false;
    OpenUnlessHeldBack(false);
}

void DialogStarter::StartByButton() {
    bool confirm = GameButtons::ConfirmPressed();
    GameManager* game = GameManager::instance;
    // Unlike a start by itself, a start by button is also refused during a battle, where confirm
    // presses have other uses.
    if (!confirm || !canActivate || !MayStart() || (game && game->battleActive)) return;
    HoldPlayer();
    onDialogStart.Invoke();
    TurnTowardsPlayer();
    // True tells the box that a press opened it, so that the release of that same press does not
    // advance the first line.
    OpenUnlessHeldBack(true);
}

// While an inn or shop of a dialog is in use nothing opens; a delay holds the dialog back once.
void DialogStarter::OpenUnlessHeldBack(bool confirmOpened) {
    // A DialogManager exists: MayStart asked it.
    if (DialogManager::instance->dontOpenDialogAgain) return;
    // The call that meets the delay opens nothing. The flag stays set until the wait is over, and
    // DelayCo only clears it, so the dialog opens on a later start request.
    if (waitBeforeActivatingDialog) {
        HoldPlayer();
        StartSequence(DelayCo());
        return;
    }
    OpenDialog(confirmOpened);
}

Sequence DialogStarter::DelayCo() {
    co_await Wait(waitTime);
    waitBeforeActivatingDialog = false;
}

void DialogStarter::HoldPlayer() const {
    // This class only takes movement away and does not give it back.
    if (PlayerController* player = PlayerController::instance) player->canMove = false;
}

// The character looks back at the player: a player facing up sees it facing down, and so on.
void DialogStarter::TurnTowardsPlayer() {
    const PlayerController* player = PlayerController::instance;
    if (!player) return;
    if (player->facingUp) Face(headDown, bodyDown, {0, -1});
    if (player->facingDown) Face(headUp, bodyUp, {0, 1});
    if (player->facingLeft) Face(headRight, bodyRight, {1, 0});
    if (player->facingRight) Face(headLeft, bodyLeft, {-1, 0});
}

void DialogStarter::Face(const Sprite* head, const Sprite* body, Vec2 direction) {
    // Head and body change together or not at all, so the two halves cannot face different ways.
    // The animator is handled separately and needs neither renderer.
    if (headSpriteRenderer && bodySpriteRenderer) {
        headSpriteRenderer->SetSprite(head);
        bodySpriteRenderer->SetSprite(body);
    }
    if (Animator* walker = animator) {
        walker->SetFloat("lastMoveX", direction.x);
        walker->SetFloat("lastMoveY", direction.y);
    }
}

// saveDefaultRotation is not tested here. Without it, OnStart saved nothing, and the sprites set
// are whatever the original fields hold.
void DialogStarter::RestoreDefaultRotation() {
    if (headSpriteRenderer && bodySpriteRenderer) {
        headSpriteRenderer->SetSprite(originalHeadSprite);
        bodySpriteRenderer->SetSprite(originalBodySprite);
    }
    if (Animator* walker = animator) {
        walker->SetFloat("lastMoveX", originalFacing.x);
        walker->SetFloat("lastMoveY", originalFacing.y);
    }
}

// Carries out the exchanges of the dialog and hands the box the dialog with what its end must do.
void DialogStarter::OpenDialog(bool confirmOpened) {
    GameManager* game = GameManager::instance;
    Shop* shop = Shop::instance;
    activateOnAwake = false;
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    DialogHandOver handOver;
    handOver.starter = this;
    handOver.confirmOpened = confirmOpened;
    // The gift is tried before anything is taken, so a slot that TakeItem frees does not count as
    // room for it in this talk.
    if (receiveItem) HandOverItem(handOver);
    if (giveItem) TakeItem(handOver);
    if (receiveGold) {
        if (GameMenu* menu = GameMenu::instance; menu && menu->gotItemMessageText)
            menu->gotItemMessageText->SetText("You found " + std::to_string(goldAmount) + " Gold!");
        // Paid right away, not at the dialog's end: with 200 gold and a goldAmount of 50 the
        // player has 250 before the first line shows. The hand-over carries the amount only for
        // the notice.
        if (game) game->currentGold += goldAmount;
        handOver.goldReceived = goldAmount;
        receiveGold = false;
    }
    if (addNewPartyMember) {
        handOver.addNewPartyMember = true;
        handOver.partyMemberToAdd = partyMemberToAdd;
        handOver.NPC = &Owner();
        handOver.addedPartyMember = destroyAfterJoining;
    }
    const std::vector<std::string>& closingLines = dialog ? dialog->closingMessage : noLines;
    if (isInn) {
        handOver.isInn = true;
        handOver.innPrice = innPrice;
        // The inn gets its closing lines now because it speaks them after the dialog has ended,
        // when this starter is no longer involved.
        if (Inn* inn = Inn::instance) inn->sayGoodBye = closingLines;
    }
    if (isShop) {
        handOver.isShop = true;
        if (shop) {
            shop->itemsForSale = ItemsForSale;
            shop->sayGoodBye = closingLines;
        }
    }
    if (const Dialog* lines = dialog) {
        handOver.portraits = lines->portraits;
        handOver.lines = lines->lines;
    }
    handOver.isPerson = displayName;
    handOver.questToMark = questToMark;
    handOver.markQuestComplete = markComplete;
    // An event is handed over only when it is to be marked complete, whereas the quest name and
    // its flag are passed along in every case.
    if (markEventComplete) {
        handOver.shouldMarkEvent = true;
        handOver.eventToMark = eventToMark;
        handOver.markEventComplete1 = markEventComplete;
    }
    // Must stay last: a dialog without lines ends inside this call, and its end already acts on
    // the hand-over and on the shop and inn prepared above.
    DialogManager::instance->TakeOver(handOver);
}

// The gift goes in only when every bag it belongs to has a free slot; otherwise it stays
// pending for the next talk and the dialog's end tells the player why.
void DialogStarter::HandOverItem(DialogHandOver& handOver) {
    GameManager* game = GameManager::instance;
    const Item* gift = itemToReceive;
    // Without an item there is nothing to find, and no notice should say otherwise.
    if (!gift) {
        Log::Warning("[DialogStarter] \"" + Owner().Path() + "\" gives an item but has none set",
                     this);
        return;
    }
    if (Shop* shop = Shop::instance) shop->selectedItem = itemToReceive;
    // Set even when the gift does not fit; fullInventory is what tells the two outcomes apart at
    // the dialog's end.
    handOver.itemRecieved = true;
    if (!game) return;
    numberOfItemsHeld = OccupiedSlots(game->itemsHeld);
    numberOfEquipItemsHeld = OccupiedSlots(game->equipItemsHeld);
    bool consumable = IsConsumable(*gift);
    bool equipment = IsEquipment(*gift);
    // Each bag is tested only if the item belongs to it. A consumable fits with 39 of 40 slots
    // occupied but not with 40, and an item that is neither consumable nor equipment passes both
    // tests.
    bool fits = (!consumable || size_t(numberOfItemsHeld) < game->itemsHeld.size()) &&
                (!equipment || size_t(numberOfEquipItemsHeld) < game->equipItemsHeld.size());
    if (!fits) {
        handOver.fullInventory = true;
        return;
    }
    if (GameMenu* menu = GameMenu::instance; menu && menu->gotItemMessageText)
        menu->gotItemMessageText->SetText("You found a " + gift->itemName + "!");
    game->AddItem(gift->itemName);
    receiveItem = false;
}

// Every entry of the item goes from both bags, whatever its count.
void DialogStarter::TakeItem(DialogHandOver& handOver) {
    GameManager* game = GameManager::instance;
    if (Shop* shop = Shop::instance) shop->selectedItem = itemToGive;
    const Item* taken = itemToGive;
    if (!game || !taken) return;
    const std::string& name = taken->Owner().Name();
    // A loop is needed because removal shifts entries: with the item in slots 1 and 2, removing
    // slot 1 brings the second one there, and moving straight on to slot 2 would skip it. giveItem
    // is cleared only on a real removal, so a player without the item can bring it later.
    auto removeFrom = [&](std::vector<std::string>& names, std::vector<int>& amounts, size_t slot) {
        // The entry moving up into this slot is looked at again.
        while (slot < names.size() && names[slot] == name) {
            RemoveEntry(names, amounts, slot);
            giveItem = false;
            handOver.itemGiven = true;
        }
    };
    for (size_t slot = 0; slot < game->itemsHeld.size(); ++slot) {
        removeFrom(game->itemsHeld, game->numberOfItems, slot);
        removeFrom(game->equipItemsHeld, game->numberOfEquipItems, slot);
    }
}

}  // namespace rpg
