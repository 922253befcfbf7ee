/*
 * Fills the shop's buy and sell rows, shows the details of the entry the player is on, and trades
 * units for gold. Highlighting or pressing a row ends in SelectBuyItem or SelectSellItem, which
 * set the shared selectedItem; BuyItem and SellItem take no argument and act on that selection, so
 * it has to be set before them. Rows, highlights, stock and bag entries are matched by index
 * alone. After a sale the visible sell list is drawn again from the bag.
 */
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuLabels.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/BagEntries.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/Prices.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Log.h"

namespace rpg {

namespace {

constexpr char kKeyItemNotice[] = "You will need that. It is not for sale.";
constexpr char kNotForSale[] = "Not for sale";

// Looks for the button on the row's own object, because ShowBag is given rows but no separate
// button list. An empty row reference gives null, which the caller skips.
Button* RowButton(const Ref<ItemButton>& row) {
    const ItemButton* entry = row;
    return entry ? entry->Owner().GetComponent<Button>() : nullptr;
}

// The units of that name in both bags: an item of both kinds lies in each.
int Held(const GameManager& game, const std::string& name) {
    // BuyItem and SellItem compare this sum before and after a bag change to learn whether it took
    // effect, whichever bag the unit went into or came out of.
    return UnitsOf(game.itemsHeld, game.numberOfItems, name) +
           UnitsOf(game.equipItemsHeld, game.numberOfEquipItems, name);
}

}  // namespace

// ---- The lists ---------------------------------------------------------------------------------

// Rows of held goods take the list's navigation and read their price; empty rows cannot be
// chosen.
void Shop::ShowBuyItems() {
    const GameManager* game = GameManager::instance;
    customNav.mode = NavigationMode::Automatic;
    for (size_t i = 0; i < buyItemButtons.size(); ++i) {
        if (ReadHilightedButton* highlight = At(hilightedBuyItemButtons, i))
            highlight->Show(ItemList::ShopBuy, int(i));
        // The name decides everything below: an empty one leaves goods null, so the row gets an
        // empty label and a button that cannot be chosen.
        std::string name = EntryOrNone(itemsForSale, int(i));
        const Item* goods = game && !name.empty() ? game->GetItemDetails(name) : nullptr;
        // A blank stock entry is an ordinary empty row and stays silent; the warning is kept for a
        // name without a catalogue entry.
        if (!name.empty() && !goods)
            Log::Warning("[Shop] \"" + name +
                             "\" is for sale but not in the game's item catalogue; its entry "
                             "stays empty",
                         this);
        if (ItemButton* row = buyItemButtons[i])
            row->Show(ItemList::ShopBuy, int(i),
                      goods ? MenuLabels::PricedEntry(goods->itemName, goods->price) : "", "");
        if (Button* button = At(buyItemButtonsB, i)) {
            if (goods) button->navigation = customNav;
            button->SetInteractable(goods != nullptr);
        }
    }
}

// Sets only whether the rows can be chosen and leaves their labels alone, so it can run after each
// purchase and whenever the prompt closes without drawing the list again.
void Shop::UnlockBuyRows() {
    for (size_t i = 0; i < buyItemButtonsB.size(); ++i)
        SetInteractable(buyItemButtonsB[i], !EntryOrNone(itemsForSale, int(i)).empty());
}

// Draws either sell list. The bag and its amounts are parallel lists: position i of one belongs to
// position i of the other, and both go to row i.
void Shop::ShowBag(ItemList list, const std::vector<Ref<ItemButton>>& rows,
                   const std::vector<Ref<ReadHilightedButton>>& highlights,
                   const std::vector<std::string>& bag, const std::vector<int>& amounts) {
    const GameManager* game = GameManager::instance;
    customNav.mode = NavigationMode::Automatic;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (ReadHilightedButton* highlight = At(highlights, i)) highlight->Show(list, int(i));
        std::string name = EntryOrNone(bag, int(i));
        const Item* held = game && !name.empty() ? game->GetItemDetails(name) : nullptr;
        std::string label;
        // A key item is listed by name without a price, since SellItem refuses it; other goods
        // show what the shop pays for them.
        if (held)
            label = held->keyItem ? held->itemName
                                  : MenuLabels::PricedEntry(held->itemName, held->sellPrice);
        if (ItemButton* row = rows[i])
            row->Show(list, int(i), label,
                      held ? std::to_string(EntryOrNone(amounts, int(i))) : "");
        if (Button* button = RowButton(rows[i])) {
            if (held) button->navigation = customNav;
            button->SetInteractable(held != nullptr);
        }
    }
}

void Shop::ShowSellItems() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    // Sorting comes before drawing because the rows take bag entries by position; sorting
    // afterwards would leave rows naming entries that have moved.
    game->SortItems();
    ShowBag(ItemList::ShopSellItems, sellItemButtons, hilightedSellItemButtons, game->itemsHeld,
            game->numberOfItems);
}

void Shop::ShowSellEquipItems() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    game->SortEquipItems();
    ShowBag(ItemList::ShopSellEquipment, sellEquipItemButtons, hilightedSellEquipItemButtons,
            game->equipItemsHeld, game->numberOfEquipItems);
}

// Calls the first row's OnSelect, as if the player had moved onto it. A list that is neither
// ShopBuy nor ShopSellItems counts as the equipment list.
void Shop::ShowFirstEntry(ItemList list) {
    const std::vector<Ref<ReadHilightedButton>>& highlights =
        list == ItemList::ShopBuy          ? hilightedBuyItemButtons
        : list == ItemList::ShopSellItems ? hilightedSellItemButtons
                                          : hilightedSellEquipItemButtons;
    if (ReadHilightedButton* first = At(highlights, 0)) first->OnSelect();
}

// ---- Details -----------------------------------------------------------------------------------

void Shop::SelectBuyItem(Item* buyItem) {
    // The selection stays after the panel is filled, and BuyItem later buys exactly this item.
    // Null clears the selection, empties the texts and makes the picture transparent.
    selectedItem = buyItem;
    SetText(buyItemName, buyItem ? buyItem->itemName : "");
    SetText(buyItemDescription, buyItem ? buyItem->description : "");
    SetText(buyItemPrice, buyItem ? MenuLabels::BuyFor(buyItem->price) : "");
    SetOpaque(buyItemSprite, buyItem != nullptr);
    SetPicture(buyItemSprite, buyItem ? buyItem->itemSprite : nullptr);
}

// The caller does not say which sell list is meant: the one on screen decides which panel is
// written. With neither on screen, selectedItem keeps its earlier value.
void Shop::SelectSellItem(Item* newItem) {
    struct Details {
        const Ref<SceneObject>& list;
        const Ref<Text>&name, &description, &price;
        const Ref<Image>& picture;
    };
    for (const Details& shown :
         {Details{sellMenu, sellItemName, sellItemDescription, sellItemPrice, sellItemSprite},
          Details{sellEquipItemsMenu, sellEquipItemName, sellEquipItemDescription,
                  sellEquipItemPrice, sellEquipItemSprite}}) {
        if (!IsShown(shown.list)) continue;
        selectedItem = newItem;
        SetText(shown.name, newItem ? newItem->itemName : "");
        SetText(shown.description, newItem ? newItem->description : "");
        SetText(shown.price, !newItem           ? ""
                             : newItem->keyItem ? kNotForSale
                                                : MenuLabels::SellFor(newItem->sellPrice));
        SetPicture(shown.picture, newItem ? newItem->itemSprite : nullptr);
        // Only the hiding is done here. ItemHighlighted makes the picture opaque again, so a new
        // caller that shows an item after a cleared panel has to do that too.
        if (!newItem) SetOpaque(shown.picture, false);
    }
}

// ---- The rows' highlights and presses ----------------------------------------------------------

void Shop::ItemHighlighted(ItemList list, int, Item* shown) {
    if (list == ItemList::ShopBuy) SelectBuyItem(shown);
    // Unlike SelectBuyItem, SelectSellItem never turns the picture opaque, so the sell lists need
    // the extra step.
    if (list == ItemList::ShopSellItems || list == ItemList::ShopSellEquipment) {
        SelectSellItem(shown);
        SetOpaque(list == ItemList::ShopSellItems ? sellItemSprite : sellEquipItemSprite,
                  shown != nullptr);
    }
}

// The panel is picked by the list passed in, not by what is on screen, so at most one of the three
// entries matches.
void Shop::EmptySlotHighlighted(ItemList list, int, const EmptySlotText& shown) {
    struct Details {
        ItemList list;
        const Ref<Text>&name, &description;
        const Ref<Image>& picture;
    };
    for (const Details& details :
         {Details{ItemList::ShopBuy, buyItemName, buyItemDescription, buyItemSprite},
          Details{ItemList::ShopSellItems, sellItemName, sellItemDescription, sellItemSprite},
          Details{ItemList::ShopSellEquipment, sellEquipItemName, sellEquipItemDescription,
                  sellEquipItemSprite}}) {
        if (details.list != list) continue;
        SetText(details.name, shown.name);
        SetText(details.description, shown.description);
        if (shown.hidesPicture) SetOpaque(details.picture, false);
    }
}

// Selects the item again before opening the prompt, so that the confirm button acts on the row
// just pressed. Touch play gets the prompt without a moved selection.
void Shop::ItemPressed(ItemList list, int, Item* pressed) {
    if (list == ItemList::ShopBuy) {
        SelectBuyItem(pressed);
        SetShown(buyPrompt, true);
        if (!GameButtons::TouchControls()) Focus(&GameMenu::yesButtonBuy);
    } else if (list == ItemList::ShopSellItems) {
        SelectSellItem(pressed);
        // A key item gets the notice in place of the sell prompt. The equipment branch has no such
        // test, so there the check in SellItem does the refusing.
        if (pressed && pressed->keyItem) {
            ShowPrompt(kKeyItemNotice);
            return;
        }
        SetShown(sellPrompt, true);
        if (!GameButtons::TouchControls()) Focus(&GameMenu::yesButtonSell);
    } else if (list == ItemList::ShopSellEquipment) {
        SelectSellItem(pressed);
        SetShown(sellEquipItemsPrompt, true);
        if (!GameButtons::TouchControls()) Focus(&GameMenu::yesButtonSellEqipItem);
    }
}

// Hides a prompt that an earlier press in the same list may have left open.
void Shop::EmptySlotPressed(ItemList list, int) {
    if (list == ItemList::ShopBuy) SetShown(buyPrompt, false);
    if (list == ItemList::ShopSellItems) SetShown(sellPrompt, false);
    if (list == ItemList::ShopSellEquipment) SetShown(sellEquipItemsPrompt, false);
}

// ---- Buying and selling ------------------------------------------------------------------------

void Shop::BuyItem() {
    GameManager* game = GameManager::instance;
    GameMenu* menu = GameMenu::instance;
    if (!game) return;
    // Locked while the unit is being added; AddItem opens it again.
    Ref<Button> buying = menu ? menu->buyItemButton : Ref<Button>();
    SetInteractable(buying, false);
    bool added = false;
    if (Item* item = selectedItem) {
        // Check only judges the purchase; the bag and the gold change in the Allowed case alone.
        // NoBag ends without a message.
        switch (Prices::Check(game->currentGold, *item, game->itemsHeld, game->equipItemsHeld)) {
            case Purchase::NotEnoughGold:
                ShowPrompt("Not enough gold!");
                break;
            case Purchase::BagFull:
                ShowPrompt("Your invontory is full!");
                break;
            case Purchase::NoBag:
                break;
            case Purchase::Allowed: {
                std::string name = item->itemName;
                int before = Held(*game, name);
                game->AddItem(name);
                // Gold is taken only when the count has changed. With 100 gold, a price of 30 and
                // 2 units held, a count of 3 afterwards leaves 70 gold; if it is still 2, the gold
                // stays 100 and the button is opened again below.
                added = Held(*game, name) != before;
                if (added) {
                    game->currentGold -= item->price;
                    PlaySound(Sounds::Confirm);
                }
                break;
            }
        }
    }
    // A refused purchase adds nothing, so nothing else would open it again.
    if (!added) SetInteractable(buying, true);
    // Refreshed after refused purchases as well, so both counters match the bags whatever happened
    // above.
    numberOfItemsHeld = OccupiedSlots(game->itemsHeld);
    numberOfEquipItemsHeld = OccupiedSlots(game->equipItemsHeld);
    ShowGold();
    if (!GameButtons::TouchControls()) CloseBuyPrompt();
    // CloseBuyPrompt already unlocks the rows, but it is not called in touch play, so this call
    // covers that case.
    UnlockBuyRows();
}

void Shop::SellItem() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    Item* sold = selectedItem;
    // The name is copied up front because it is needed again after the removal, for the count and
    // for HasItem.
    std::string name = sold ? sold->itemName : "";
    // Stops a key item from either list before anything leaves the bag or any gold is paid.
    if (sold && sold->keyItem) {
        ShowPrompt(kKeyItemNotice);
        return;
    }
    if (sold) {
        int before = Held(*game, name);
        game->RemoveSoldItem(name);
        // Paid only for a unit that left the bag.
        if (Held(*game, name) < before) {
            game->currentGold += sold->sellPrice;
            PlaySound(Sounds::Confirm);
        }
    }
    ShowGold();
    // The sale may have emptied an entry, and sorting can then move the ones after it, so the
    // visible list is sorted and drawn again.
    if (IsShown(sellMenu)) ShowSellItems();
    if (IsShown(sellEquipItemsMenu)) ShowSellEquipItems();
    // The selection outlives the sale while units remain, so the same item can be sold again.
    // Going from 3 to 2 keeps it; selling the last one clears the panel and selectedItem.
    if (sold && !game->HasItem(name)) SelectSellItem(nullptr);
}

void Shop::CloseBuyPrompt() {
    // Touch play leaves the prompt on screen; the focus and the rows are handled the same in both
    // kinds of play.
    if (!GameButtons::TouchControls()) SetShown(buyPrompt, false);
    Focus(&GameMenu::buyMenuItem0);
    UnlockBuyRows();
}

void Shop::CloseSellPromt() {
    // As with buying, only play without touch controls hides the prompt here. Which prompt and
    // which first row are meant depends on the sell list on screen.
    bool keys = !GameButtons::TouchControls();
    if (IsShown(sellMenu)) {
        if (keys) SetShown(sellPrompt, false);
        Focus(&GameMenu::sellMenuItem0);
    }
    if (IsShown(sellEquipItemsMenu)) {
        if (keys) SetShown(sellEquipItemsPrompt, false);
        Focus(&GameMenu::sellMenuEquipItem0);
    }
}

}  // namespace rpg
