// BattleManager: the item list with its details, and the party target choice.
#include <string>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Focus.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"

namespace rpg {

namespace {

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label) t->SetText(text);
}

void ShowPicture(const Ref<Image>& picture, bool shown) {
    if (Image* image = picture) image->SetColor({1, 1, 1, shown ? 1.0f : 0.0f});
}

}  // namespace

void BattleManager::ShowItems() {
    GameManager* game = GameManager::instance;
    const BattleCharacter* current = CurrentBattler();
    if (!game || !current || !current->character || turnTaken == turn) return;
    game->SortItems();
    SetShown(itemMenu, true);
    SetCommandButtonsInteractable(false);
    customNav.mode = NavigationMode::Automatic;
    for (const Ref<Button>& button : itemButtonsB)
        SetInteractable(button, true);
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        int slot = int(i);
        if (ReadHilightedButton* highlight = EntryOrNone(hilightedBattleItem, slot))
            highlight->buttonValue = slot;
        ItemButton* entry = itemButtons[i];
        if (!entry) continue;
        entry->buttonValue = slot;
        Button* button = EntryOrNone(itemButtonsB, slot);
        std::string held = EntryOrNone(game->itemsHeld, slot);
        if (held.empty()) {
            SetInteractable(button, false);
            SetLabel(entry->itemName, "");
            SetLabel(entry->itemAmount, "");
            continue;
        }
        if (button) button->navigation = customNav;
        const Item* item = game->GetItemDetails(held);
        SetLabel(entry->itemName, item ? item->itemName : "");
        SetLabel(entry->itemAmount, std::to_string(EntryOrNone(game->numberOfItems, slot)));
    }
    // Nothing is chosen until an entry is: an item from an earlier list may be used up.
    activeItem = nullptr;
    ShowNoItem();
    FocusButton(itemButton0);
}

void BattleManager::ShowNoItem() {
    SetLabel(battleItemName, "No items!");
    SetLabel(battleItemDescription, "");
    ShowPicture(itemSprite, false);
}

void BattleManager::SelectBattleItem(Ref<Item> newItem) {
    activeItem = newItem;
    if (GameMenu* menu = GameMenu::instance) menu->activeItem = newItem;
    const Item* item = newItem;
    if (!item) {
        ShowNoItem();
        return;
    }
    if (item->item) SetLabel(battleUseButtonText, "Use");
    if (item->offense || item->defense) SetLabel(battleUseButtonText, "Equip");
    SetLabel(battleItemName, item->itemName);
    SetLabel(battleItemDescription, item->description);
    if (Image* picture = itemSprite) picture->SetSprite(item->itemSprite);
    ShowPicture(itemSprite, true);
}

void BattleManager::ItemHighlighted(int32_t slot) {
    const GameManager* game = GameManager::instance;
    if (!game || !IsShown(itemMenu)) return;
    buttonValue = slot;
    std::string held = EntryOrNone(game->itemsHeld, slot);
    if (held.empty())
        ShowNoItem();
    else
        SelectBattleItem(game->GetItemDetails(held));
}

void BattleManager::ItemPressed(int32_t slot) {
    const GameManager* game = GameManager::instance;
    if (!game || !IsShown(battleScene)) return;
    buttonValue = slot;
    std::string held = EntryOrNone(game->itemsHeld, slot);
    if (held.empty()) return;
    FocusButton(useItemButton);
    SelectBattleItem(game->GetItemDetails(held));
}

void BattleManager::OpenItemCharChoice() {
    const GameManager* game = GameManager::instance;
    const BattleCharacter* current = CurrentBattler();
    if (!game || !current || !current->character || turnTaken == turn) return;
    // The use button does nothing until an item held in the bag is chosen.
    if (!IsShown(skillMenu) && !(activeItem && game->HasItem(activeItem->itemName))) return;
    for (size_t i = 0; i < game->itemsHeld.size(); ++i)
        if (int32_t(i) != buttonValue) SetInteractable(EntryOrNone(itemButtonsB, int(i)), false);
    FocusButton(targetCharacterButton1);
    SetShown(targetCharacterMenu, true);
    // Entry i aims at party battler i, so it is labelled with that battler's member.
    for (size_t i = 0; i < targetCharacterName.size(); ++i) {
        Text* label = targetCharacterName[i];
        if (!label) continue;
        const CharacterStatus* member = EntryOrNone(playerStats, int(i));
        label->SetText(member ? member->characterName : "");
        if (SceneObject* entry = label->Owner().Parent()) entry->SetActive(member != nullptr);
    }
}

void BattleManager::CloseItemCharChoice() {
    SetShown(targetCharacterMenu, false);
}

}  // namespace rpg
