// BattleManager: the item list with its details, and the party target choice.
#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"

namespace rpg {

// Fills the item list from the bag and opens it. It gives up when the battler is not a party
// member or when this turn's action is already taken (turnTaken equals turn), so a late press
// cannot reopen the list. Entry i, button i, itemsHeld[i] and numberOfItems[i] all describe the
// same slot, so the bag must be sorted before the loop reads it.
void BattleManager::ShowItems() {
    GameManager* game = GameManager::instance;
    const BattleCharacter* current = CurrentBattler();
    if (!game || !current || !current->character || turnTaken == turn) return;
    game->SortItems();
    SetShown(itemMenu, true);
    SetCommandButtonsInteractable(false);
    customNav.mode = NavigationMode::Automatic;
    // OpenItemCharChoice locks every entry but the chosen one; this undoes that before the loop
    // locks the empty slots again.
    for (const Ref<Button>& button : itemButtonsB)
        SetInteractable(button, true);
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        int slot = int(i);
        if (ReadHilightedButton* highlight = EntryOrNone(hilightedBattleItem, slot))
            highlight->Show(ItemList::BattleItems, slot);
        ItemButton* entry = itemButtons[i];
        if (!entry) continue;
        Button* button = EntryOrNone(itemButtonsB, slot);
        std::string held = EntryOrNone(game->itemsHeld, slot);
        // An empty name marks a free slot: its button is locked and its texts are blanked, which
        // also wipes what an earlier, longer list left there.
        if (held.empty()) {
            SetInteractable(button, false);
            entry->Show(ItemList::BattleItems, slot, "", "");
            continue;
        }
        if (button) button->navigation = customNav;
        // A held name without item details still gets its count, under a blank name.
        const Item* item = game->GetItemDetails(held);
        entry->Show(ItemList::BattleItems, slot, item ? item->itemName : "",
                    std::to_string(EntryOrNone(game->numberOfItems, slot)));
    }
    // Nothing is chosen until an entry is: an item from an earlier list may be used up.
    activeItem = nullptr;
    ShowNoItem();
    Focus(itemButton0);
}

// The picture is hidden only when the given text asks for it; otherwise the last one stays as it
// is.
void BattleManager::ShowNoItem(const EmptySlotText& shown) {
    SetText(battleItemName, shown.name);
    SetText(battleItemDescription, shown.description);
    if (shown.hidesPicture) SetOpaque(itemSprite, false);
}

// The common end of highlighting and pressing an entry. The choice is stored here and in GameMenu
// so that both hold the same item; null clears both and blanks the details.
void BattleManager::SelectBattleItem(Ref<Item> newItem) {
    activeItem = newItem;
    if (GameMenu* menu = GameMenu::instance) menu->activeItem = newItem;
    const Item* item = newItem;
    if (!item) {
        ShowNoItem();
        return;
    }
    if (item->item) SetText(battleUseButtonText, "Use");
    // Comes after the "Use" test so that it wins: an item flagged both item and offense ends up
    // reading "Equip".
    if (item->offense || item->defense) SetText(battleUseButtonText, "Equip");
    SetText(battleItemName, item->itemName);
    SetText(battleItemDescription, item->description);
    SetPicture(itemSprite, item->itemSprite);
    SetOpaque(itemSprite, true);
}

void BattleManager::ItemHighlighted(ItemList list, int slot, Item* item) {
    if (list != ItemList::BattleItems || !IsShown(itemMenu)) return;
    buttonValue = slot;
    SelectBattleItem(item);
}

void BattleManager::EmptySlotHighlighted(ItemList list, int slot, const EmptySlotText& shown) {
    if (list != ItemList::BattleItems || !IsShown(itemMenu)) return;
    buttonValue = slot;
    ShowNoItem(shown);
}

// Unlike a highlight, a press also moves the focus on to the use button, and it asks for the
// battle scene rather than the open item menu.
void BattleManager::ItemPressed(ItemList list, int slot, Item* item) {
    if (list != ItemList::BattleItems || !IsShown(battleScene)) return;
    buttonValue = slot;
    Focus(useItemButton);
    SelectBattleItem(item);
}

void BattleManager::EmptySlotPressed(ItemList list, int slot) {
    if (list == ItemList::BattleItems && IsShown(battleScene)) buttonValue = slot;
}

// Serves items and support skills alike: with the skill menu open the item test is skipped, and
// UseItem later makes the same distinction by the same menu.
void BattleManager::OpenItemCharChoice() {
    const GameManager* game = GameManager::instance;
    const BattleCharacter* current = CurrentBattler();
    if (!game || !current || !current->character || turnTaken == turn) return;
    // The use button does nothing until an item held in the bag is chosen.
    if (!IsShown(skillMenu) && !(activeItem && game->HasItem(activeItem->itemName))) return;
    // Leaves only the chosen slot selectable behind the target panel. With five slots and
    // buttonValue 2, entries 0, 1, 3 and 4 are locked until ShowItems runs again.
    for (size_t i = 0; i < game->itemsHeld.size(); ++i)
        if (int32_t(i) != buttonValue) SetInteractable(EntryOrNone(itemButtonsB, int(i)), false);
    Focus(targetCharacterButton1);
    SetShown(targetCharacterMenu, true);
    // Entry i aims at party battler i, so it is labelled with that battler's member.
    for (size_t i = 0; i < targetCharacterName.size(); ++i) {
        Text* label = targetCharacterName[i];
        if (!label) continue;
        const CharacterStatus* member = EntryOrNone(playerStats, int(i));
        label->SetText(member ? member->characterName : "");
        // Hides the whole entry, not just its label, when the party has no member for it.
        if (SceneObject* entry = label->Owner().Parent()) entry->SetActive(member != nullptr);
    }
}

void BattleManager::CloseItemCharChoice() {
    SetShown(targetCharacterMenu, false);
}

}  // namespace rpg
