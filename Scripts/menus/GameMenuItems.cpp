/*
 * Drives the item and equipment windows: filling their rows from the bags, showing details, and
 * using or discarding what is chosen. Opening a window restarts its list, and a highlight or press
 * on a row then sets activeItem, which the use and discard steps act on. A press also stores the
 * row in buttonValue, so that it stays open while the other rows are locked. After a use or a
 * discard the details of a used-up item are dropped first and the shown window is opened again,
 * which sorts and redraws its list. Both windows share activeItem, buttonValue, customNav and the
 * discard prompt.
 */
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuLabels.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"

namespace rpg {

// The second group also holds what both windows share: the discard prompt with its text and No
// button, activeItem, buttonValue and customNav.
void GameMenu::DescribeItems(ClassBuilder<GameMenu>& c) {
    c.Field("itemWindow", &GameMenu::itemWindow)
        .Field("itemButtons", &GameMenu::itemButtons)
        .Field("hilightedItemButtons", &GameMenu::hilightedItemButtons)
        .Field("itemButtonsB", &GameMenu::itemButtonsB)
        .Field("itemName", &GameMenu::itemName)
        .Field("itemDescription", &GameMenu::itemDescription)
        .Field("itemSprite", &GameMenu::itemSprite)
        .Field("useButtonText", &GameMenu::useButtonText)
        .Field("useItemButton", &GameMenu::useItemButton)
        .Field("discardItemButton", &GameMenu::discardItemButton)
        .Field("itemUse", &GameMenu::itemUse)
        .Field("itemMenuItem0", &GameMenu::itemMenuItem0)
        .Field("itemCharChoiceMenu", &GameMenu::itemCharChoiceMenu)
        .Field("itemCharChoiceNames", &GameMenu::itemCharChoiceNames)
        .Field("itemCharChoiceButton1", &GameMenu::itemCharChoiceButton1)
        .Field("itemCharChoiceButton2", &GameMenu::itemCharChoiceButton2)
        .Field("itemCharChoiceButton3", &GameMenu::itemCharChoiceButton3)
        .Field("selectP1", &GameMenu::selectP1);
    c.Field("equipWindow", &GameMenu::equipWindow)
        .Field("equipItemButtons", &GameMenu::equipItemButtons)
        .Field("hilightedEquipItemButtons", &GameMenu::hilightedEquipItemButtons)
        .Field("equipItemButtonsB", &GameMenu::equipItemButtonsB)
        .Field("equipItemName", &GameMenu::equipItemName)
        .Field("equipItemDescription", &GameMenu::equipItemDescription)
        .Field("equipItemSprite", &GameMenu::equipItemSprite)
        .Field("equipUseButtonText", &GameMenu::equipUseButtonText)
        .Field("useEquipItemButton", &GameMenu::useEquipItemButton)
        .Field("discardEquipItemButton", &GameMenu::discardEquipItemButton)
        .Field("equipUse", &GameMenu::equipUse)
        .Field("equipMenuItem0", &GameMenu::equipMenuItem0)
        .Field("equipCharChoiceMenu", &GameMenu::equipCharChoiceMenu)
        .Field("equipCharChoiceNames", &GameMenu::equipCharChoiceNames)
        .Field("equipCharChoiceButton1", &GameMenu::equipCharChoiceButton1)
        .Field("equipCharChoiceButton2", &GameMenu::equipCharChoiceButton2)
        .Field("equipCharChoiceButton3", &GameMenu::equipCharChoiceButton3)
        .Field("selectEquipP1", &GameMenu::selectEquipP1)
        .Field("discardPrompt", &GameMenu::discardPrompt)
        .Field("discardItemText", &GameMenu::discardItemText)
        .Field("discardNo", &GameMenu::discardNo)
        .Field("activeItem", &GameMenu::activeItem)
        .Field("buttonValue", &GameMenu::buttonValue)
        .Field("customNav", &GameMenu::customNav);
    c.Operation("ShowItems", &GameMenu::ShowItems)
        .Operation("ShowEquipItems", &GameMenu::ShowEquipItems)
        .Operation("OpenItemWindow", &GameMenu::OpenItemWindow)
        .Operation("OpenEquipWindow", &GameMenu::OpenEquipWindow)
        .Operation("UpdateItemDetailsOnHilighted", &GameMenu::UpdateItemDetailsOnHilighted)
        .Operation("UpdateNoHilightedButton", &GameMenu::UpdateNoHilightedButton)
        .Operation("OpenItemCharChoice", &GameMenu::OpenItemCharChoice)
        .Operation("OpenEquipCharChoice", &GameMenu::OpenEquipCharChoice)
        .Operation("CloseItemCharChoice", &GameMenu::CloseItemCharChoice)
        .Operation("CloseEquipCharChoice", &GameMenu::CloseEquipCharChoice)
        .Operation("UseItem", &GameMenu::UseItem)
        .Operation("CompleteUseItem", &GameMenu::CompleteUseItem)
        .Operation("DiscardPrompt", &GameMenu::DiscardPrompt)
        .Operation("DiscardItem", &GameMenu::DiscardItem)
        .Operation("CloseDiscardPrompt", &GameMenu::CloseDiscardPrompt);
}

// ---- The lists ---------------------------------------------------------------------------------

void GameMenu::UnlockRows(const std::vector<Ref<Button>>& rows) {
    // Opens rows without looking at the bag, empty ones included. ApplyListRule has to follow,
    // directly or through reopening the window, to close the empty ones again.
    for (const Ref<Button>& row : rows)
        SetInteractable(row, true);
}

void GameMenu::LockRows(const std::vector<Ref<Button>>& rows, int except) {
    // With four rows and except at 1, rows 0, 2 and 3 are locked. The default of -1 matches no
    // index, so the whole list locks; the cast to int keeps that comparison signed.
    for (size_t i = 0; i < rows.size(); ++i)
        if (int(i) != except) SetInteractable(rows[i], false);
}

// Rows of held items take the list's navigation; empty rows cannot be chosen.
void GameMenu::ApplyListRule(const std::vector<Ref<Button>>& rows,
                             const std::vector<std::string>& bag) {
    // This only closes rows and never opens one, so UnlockRows must run first, or a row that was
    // empty last time would stay closed after an item moved into it. For a bag holding "Potion",
    // "" and "", row 0 gets customNav and rows 1 and 2 close.
    for (size_t i = 0; i < rows.size(); ++i) {
        Button* row = rows[i];
        if (!row) continue;
        if (!EntryOrNone(bag, int(i)).empty())
            row->navigation = customNav;
        else
            row->SetInteractable(false);
    }
}

void GameMenu::ShowList(ItemList list, const std::vector<Ref<ItemButton>>& rows,
                        const std::vector<Ref<ReadHilightedButton>>& highlights,
                        const std::vector<std::string>& bag, const std::vector<int>& amounts) {
    const GameManager* game = GameManager::instance;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Done before the row itself is checked, so the highlight learns its list and slot even
        // where the button entry is null.
        if (ReadHilightedButton* highlight = At(highlights, i)) highlight->Show(list, int(i));
        ItemButton* row = rows[i];
        if (!row) continue;
        std::string held = EntryOrNone(bag, int(i));
        if (held.empty()) {
            // An empty slot is still drawn, with blank texts; otherwise the label of an item that
            // was there before would remain.
            row->Show(list, int(i), "", "");
            continue;
        }
        // A name the catalogue does not know shows no name.
        const Item* details = game ? game->GetItemDetails(held) : nullptr;
        // The amount is shown even when the name is blank: three units of an unknown item read as
        // "" and "3".
        row->Show(list, int(i), details ? details->itemName : "",
                  std::to_string(EntryOrNone(amounts, int(i))));
    }
}

void GameMenu::ShowItems() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    // Sorted before drawing, because row i shows bag entry i and takes its amount from the same
    // index.
    game->SortItems();
    ShowList(ItemList::MenuItems, itemButtons, hilightedItemButtons, game->itemsHeld,
             game->numberOfItems);
}

void GameMenu::ShowEquipItems() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    game->SortEquipItems();
    ShowList(ItemList::MenuEquipment, equipItemButtons, hilightedEquipItemButtons,
             game->equipItemsHeld, game->numberOfEquipItems);
}

void GameMenu::SetUseButtons(bool equipment, bool interactable) {
    // Use and discard open and close as a pair. Windows reads the use button's state to tell
    // whether a row has been chosen, so this call also steers what a cancel press does.
    SetInteractable(equipment ? useEquipItemButton : useItemButton, interactable);
    SetInteractable(equipment ? discardEquipItemButton : discardItemButton, interactable);
}

// How either window opens its list: no row pressed, the main buttons locked (on the keys the
// use and discard buttons too), and the rows of held items open.
void GameMenu::StartList(bool equipment) {
    GameManager* game = GameManager::instance;
    // Set before ApplyListRule hands customNav to the rows; a later change of mode would not be
    // part of what they were given.
    customNav.mode = NavigationMode::Automatic;
    // Until a row is pressed, slot 0 counts as the chosen one, which matches the first row taking
    // the focus.
    buttonValue = 0;
    DisableMainButtons();
    if (!TouchControls()) SetUseButtons(equipment, false);
    const std::vector<Ref<Button>>& rows = equipment ? equipItemButtonsB : itemButtonsB;
    // Unlocking comes first and the bag rule second: a press may have locked all rows but one, and
    // the rule by itself would not open them.
    UnlockRows(rows);
    if (game) ApplyListRule(rows, equipment ? game->equipItemsHeld : game->itemsHeld);
}

void GameMenu::OpenItemWindow() {
    ShowMainSlots(false);
    StartList(false);
    SetShown(itemWindow, true);
    if (GameManager* game = GameManager::instance) game->itemMenu = true;
    // The rows are filled before the focus moves, so the selection lands on a row that already
    // carries its list, slot and texts.
    ShowItems();
    // Cleared first, so that the first row's details show even when it was selected already.
    ClearSelection();
    Focus(itemMenuItem0);
}

void GameMenu::OpenEquipWindow() {
    StartList(true);
    SetShown(equipWindow, true);
    if (GameManager* game = GameManager::instance) game->equipMenu = true;
    EquipStatsChar();
    UpdateMainStats();
    ShowEquipItems();
    Focus(equipMenuItem0);
    // Comes after UpdateMainStats, which rebuilds the party lists and refreshes the main view, so
    // that hiding the slots is the last thing done to them.
    ShowMainSlots(false);
}

void GameMenu::ReopenShownWindow() {
    // Each window is tested by itself, and with neither shown nothing happens, so callers need not
    // know which one they came from.
    if (IsShown(itemWindow)) OpenItemWindow();
    if (IsShown(equipWindow)) OpenEquipWindow();
}

// ---- Details -----------------------------------------------------------------------------------

void GameMenu::ShowDetails(const Item& shown, const Ref<Text>& useText, const Ref<Text>& name,
                           const Ref<Text>& description, const Ref<Image>& picture) {
    // When there is no wording for the item, the button keeps its previous label instead of going
    // blank.
    if (std::string use = MenuLabels::UseOrEquip(shown); !use.empty()) SetText(useText, use);
    SetText(name, shown.itemName);
    SetText(description, shown.description);
    // Clearing the details makes the picture transparent and does not deactivate it, so it has to
    // be made opaque again for the next item.
    SetOpaque(picture, true);
    SetPicture(picture, shown.itemSprite);
}

void GameMenu::SelectItem(Item* newItem) {
    // Set for null as well: with no active item, use and discard have nothing to act on.
    activeItem = newItem;
    if (newItem) {
        ShowDetails(*newItem, useButtonText, itemName, itemDescription, itemSprite);
        return;
    }
    SetText(itemName, "");
    SetText(itemDescription, "");
    SetOpaque(itemSprite, false);
}

void GameMenu::SelectEquipItem(Item* newItem) {
    // Unlike SelectItem, a null piece does not clear the choice: with activeItem still set, both
    // the choice and its texts stay. A caller that wants them gone must set activeItem to null
    // first, and must hide the picture itself.
    if (newItem) {
        activeItem = newItem;
        ShowDetails(*newItem, equipUseButtonText, equipItemName, equipItemDescription,
                    equipItemSprite);
    }
    if (!activeItem) {
        SetText(equipItemName, "");
        SetText(equipItemDescription, "");
    }
}

void GameMenu::UpdateItemDetailsOnHilighted(Ref<Item> newItem) {
    // Works on the item window's labels only, and leaves the use button's wording alone, which
    // SelectItem would update.
    activeItem = newItem;
    const Item* shown = newItem;
    SetText(itemName, shown ? shown->itemName : "");
    SetText(itemDescription, shown ? shown->description : "");
    SetOpaque(itemSprite, shown != nullptr);
    SetPicture(itemSprite, shown ? shown->itemSprite : nullptr);
}

void GameMenu::UpdateNoHilightedButton() {
    activeItem = nullptr;
    SelectItem(nullptr);
}

// ---- The rows' highlights and presses ----------------------------------------------------------

void GameMenu::ItemHighlighted(ItemList list, int, Item* shown) {
    // Rows of other lists report through the same interface; for them neither test fits and
    // nothing changes.
    if (list == ItemList::MenuItems) SelectItem(shown);
    if (list == ItemList::MenuEquipment) ShowEquipment(shown);
}

// A piece the catalogue does not know clears the details and the choice, as an item does:
// the piece chosen before must not be the one put on.
void GameMenu::ShowEquipment(Item* shown) {
    if (!shown) {
        // Must come before SelectEquipItem, which clears the texts for a null piece only when
        // activeItem is already null.
        activeItem = nullptr;
        SetOpaque(equipItemSprite, false);
    }
    SelectEquipItem(shown);
}

void GameMenu::EmptySlotHighlighted(ItemList list, int, const EmptySlotText& shown) {
    bool items = list == ItemList::MenuItems;
    if (!items && list != ItemList::MenuEquipment) return;
    // Only the texts and the picture follow the highlight here. The chosen item is dropped when
    // the empty slot is pressed, in EmptySlotPressed.
    SetText(items ? itemName : equipItemName, shown.name);
    SetText(items ? itemDescription : equipItemDescription, shown.description);
    if (shown.hidesPicture) SetOpaque(items ? itemSprite : equipItemSprite, false);
}

void GameMenu::ItemPressed(ItemList list, int slot, Item* pressed) {
    bool items = list == ItemList::MenuItems;
    if (!items && list != ItemList::MenuEquipment) return;
    // Kept for the character choice and the discard prompt, which lock the other rows but leave
    // this one open.
    buttonValue = slot;
    if (items)
        SelectItem(pressed);
    else
        ShowEquipment(pressed);
    // While the character choice is open the two buttons are left as they are, since opening it on
    // the keys has just closed them.
    if (!IsShown(items ? itemCharChoiceMenu : equipCharChoiceMenu)) SetUseButtons(!items, true);
    // On touch controls the list stays free and no selection moves.
    if (TouchControls()) return;
    // Pressing slot 3 leaves only row 3 of this list open, so the keys cannot wander to another
    // row while the selection is on the use button.
    LockRows(items ? itemButtonsB : equipItemButtonsB, slot);
    Focus(items ? itemUse : equipUse);
}

void GameMenu::EmptySlotPressed(ItemList list, int) {
    // After this the use path stops: the character choice and the discard prompt both return early
    // without an active item, and UseItem does nothing.
    if (list == ItemList::MenuItems || list == ItemList::MenuEquipment) activeItem = nullptr;
}

// ---- Using -------------------------------------------------------------------------------------

void GameMenu::OpenItemCharChoice() {
    GameManager* game = GameManager::instance;
    if (activeItem) {
        LockRows(itemButtonsB, buttonValue);
        // No row is excepted here, because buttonValue refers to a row of the item list; the
        // equipment list locks as a whole.
        LockRows(equipItemButtonsB);
    }
    if (!TouchControls()) SetUseButtons(false, false);
    if (!activeItem) return;
    SetShown(itemCharChoiceMenu, true);
    if (game) game->itemCharChoiceMenu = true;
    Focus(selectP1);
    // This window has three choice buttons, so the count is capped: five active members give 3,
    // two give 2. The explicit size_t is needed because the two arguments differ in type.
    if (game) ShowChoiceNames(itemCharChoiceNames, std::min<size_t>(playerStats.size(), 3));
}

void GameMenu::OpenEquipCharChoice() {
    GameManager* game = GameManager::instance;
    if (!TouchControls()) SetUseButtons(true, false);
    if (activeItem) {
        LockRows(itemButtonsB);
        LockRows(equipItemButtonsB, buttonValue);
    }
    if (!activeItem) return;
    SetShown(equipCharChoiceMenu, true);
    // The equipment choice raises the same flag as the item choice, so code reading it cannot tell
    // which of the two is open. CloseMenu lowers it.
    if (game) game->itemCharChoiceMenu = true;
    Focus(selectEquipP1);
    if (game) ShowChoiceNames(equipCharChoiceNames, playerStats.size());
}

// The first members of the roster are the active ones; each label's parent is its button.
void GameMenu::ShowChoiceNames(const std::vector<Ref<Text>>& names, size_t count) {
    const GameManager* game = GameManager::instance;
    // The GameManager is used here without a check, so callers must make sure that it exists, as
    // both do. The loop also stops at the end of the roster when count is larger.
    for (size_t i = 0; i < count && i < game->characterStatus.size(); ++i) {
        Text* label = At(names, i);
        const CharacterStatus* member = game->characterStatus[i];
        if (!label || !member) continue;
        label->SetText(member->characterName);
        // The buttons were hidden one by one on closing, so each must be switched on again; those
        // without a member stay hidden.
        if (SceneObject* choice = label->Owner().Parent()) choice->SetActive(true);
    }
}

void GameMenu::CloseItemCharChoice() {
    // Hiding the menu alone would leave its buttons active, and after the party shrank the next
    // opening would still offer a choice for the missing member.
    for (const Ref<SceneObject>& panel :
         {itemCharChoiceMenu, itemCharChoiceButton1, itemCharChoiceButton2, itemCharChoiceButton3})
        SetShown(panel, false);
}

void GameMenu::CloseEquipCharChoice() {
    for (const Ref<SceneObject>& panel : {equipCharChoiceMenu, equipCharChoiceButton1,
                                          equipCharChoiceButton2, equipCharChoiceButton3})
        SetShown(panel, false);
    // This happens whichever window is shown. CompleteUseItem runs it for the item window too and
    // moves the focus to the right first row afterwards.
    Focus(equipMenuItem0);
}

void GameMenu::UseItem(int selectChar) {
    // What happens to the member and the bag is up to the item. The choice is not closed here;
    // that is the work of CompleteUseItem.
    if (Item* used = activeItem) used->Use(selectChar);
}

void GameMenu::CompleteUseItem() {
    // Both lists are unlocked because opening a character choice locked rows in both. Empty rows
    // close again when the shown window reopens below.
    UnlockRows(itemButtonsB);
    UnlockRows(equipItemButtonsB);
    CloseItemCharChoice();
    CloseEquipCharChoice();
    UpdateMainStats();
    EquipStatsChar();
    // Before the lists reopen, so that the first row's highlight is what the details show.
    DropDetailsOfUsedUp();
    ReopenShownWindow();
    if (IsShown(itemWindow)) Focus(itemMenuItem0);
    if (IsShown(equipWindow)) Focus(equipMenuItem0);
}

// An item no longer held leaves neither window showing it.
void GameMenu::DropDetailsOfUsedUp() {
    const GameManager* game = GameManager::instance;
    const Item* shown = activeItem;
    // As long as the bags still hold the item, its details and the choice remain, so it can be
    // used again. Only when the last unit is gone does the clearing below run.
    if (shown && game && game->HasItem(shown->itemName)) return;
    // The order matters: this call sets activeItem to null, and SelectEquipItem clears its texts
    // for a null piece only in that state.
    SelectItem(nullptr);
    SelectEquipItem(nullptr);
    // SelectEquipItem does not touch the picture when clearing, so it is hidden separately.
    SetOpaque(equipItemSprite, false);
}

// ---- Discarding --------------------------------------------------------------------------------

void GameMenu::DiscardPrompt() {
    const Item* chosen = activeItem;
    if (!chosen) return;
    // buttonValue is excepted in the item list only; the equipment rows all lock, whichever window
    // the prompt was opened from.
    LockRows(itemButtonsB, buttonValue);
    LockRows(equipItemButtonsB);
    SetText(discardItemText, MenuLabels::DiscardOne(chosen->itemName));
    SetShown(discardPrompt, true);
    // The selection starts on No, so confirming twice by mistake on the keys does not throw the
    // item away.
    Focus(discardNo);
}

// What leaving the prompt does either way: the lists open again, the prompt goes.
void GameMenu::LeaveDiscardPrompt() {
    // activeItem is left alone in here, because DiscardItem still needs it after this call.
    GameManager* game = GameManager::instance;
    UnlockRows(itemButtonsB);
    UnlockRows(equipItemButtonsB);
    customNav.mode = NavigationMode::Automatic;
    buttonValue = 0;
    DisableMainButtons();
    if (!TouchControls()) SetUseButtons(false, false);
    // The unlocking above opened the empty rows too. The rule closes them again for the shown
    // window; a hidden one gets it the next time it opens.
    if (game && IsShown(itemWindow)) ApplyListRule(itemButtonsB, game->itemsHeld);
    if (game && IsShown(equipWindow)) ApplyListRule(equipItemButtonsB, game->equipItemsHeld);
    SetShown(discardPrompt, false);
}

void GameMenu::DiscardItem() {
    // The prompt goes first and in any case, even when there turns out to be nothing to discard.
    LeaveDiscardPrompt();
    GameManager* game = GameManager::instance;
    if (const Item* chosen = activeItem; chosen && game) {
        // Copied before the bag changes, so that both calls below work with the same name.
        std::string name = chosen->itemName;
        // The shown window decides which bag loses the unit: the second argument of DiscardOne is
        // false for items and true for equipment.
        bool items = IsShown(itemWindow), equipment = IsShown(equipWindow);
        if (items) game->DiscardOne(name, false);
        if (equipment) game->DiscardOne(name, true);
        // Has to follow the discarding: asked earlier, HasItem would still find the last unit, and
        // the details of an item no longer held would stay.
        DropDetailsOfUsedUp();
        if (items) Focus(itemMenuItem0);
        if (equipment) Focus(equipMenuItem0);
    }
    // Outside the condition, so the list is redrawn and usable again even if nothing was
    // discarded.
    ReopenShownWindow();
}

void GameMenu::CloseDiscardPrompt() {
    // The same way out as after discarding, without touching the bag: the list restarts, and the
    // selection goes to its first row instead of the one pressed before.
    LeaveDiscardPrompt();
    ReopenShownWindow();
}

}  // namespace rpg
