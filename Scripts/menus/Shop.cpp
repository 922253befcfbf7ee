/*
 * Drives the shop screen from opening to good-bye. OpenShop keeps the caller's callback and shows
 * the screen; each tab then goes through OpenList, which leaves one list shown, before its rows
 * are filled and the first one is focused. No separate field records where the player is: Cancel
 * reads it from which panels are shown and steps back one layer, and CloseShop hides everything
 * and hands over sayGoodBye. The tabs, the exit button and the first rows are fields of GameMenu,
 * looked up through its instance each time.
 */
#include "Scripts/menus/Shop.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuLabels.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(Shop);

void Shop::Describe(ClassBuilder<Shop>& c) {
    c.Field("shopMenu", &Shop::shopMenu).Required();
    c.Field("buyMenu", &Shop::buyMenu)
        .Field("sellMenu", &Shop::sellMenu)
        .Field("sellEquipItemsMenu", &Shop::sellEquipItemsMenu)
        .Field("buyPrompt", &Shop::buyPrompt)
        .Field("sellPrompt", &Shop::sellPrompt)
        .Field("sellEquipItemsPrompt", &Shop::sellEquipItemsPrompt)
        .Field("goldprompt", &Shop::goldprompt)
        .Field("noBuyItemButton", &Shop::noBuyItemButton)
        .Field("noSellItemButton", &Shop::noSellItemButton)
        .Field("noSellEquipItemButton", &Shop::noSellEquipItemButton)
        .Field("goldText", &Shop::goldText)
        .Field("buyItemName", &Shop::buyItemName)
        .Field("buyItemDescription", &Shop::buyItemDescription)
        .Field("buyItemPrice", &Shop::buyItemPrice)
        .Field("sellItemName", &Shop::sellItemName)
        .Field("sellItemDescription", &Shop::sellItemDescription)
        .Field("sellItemPrice", &Shop::sellItemPrice)
        .Field("sellEquipItemName", &Shop::sellEquipItemName)
        .Field("sellEquipItemDescription", &Shop::sellEquipItemDescription)
        .Field("sellEquipItemPrice", &Shop::sellEquipItemPrice)
        .Field("promptText", &Shop::promptText)
        .Field("buyItemSprite", &Shop::buyItemSprite)
        .Field("sellItemSprite", &Shop::sellItemSprite)
        .Field("sellEquipItemSprite", &Shop::sellEquipItemSprite)
        .Field("buyItemButtons", &Shop::buyItemButtons)
        .Field("sellItemButtons", &Shop::sellItemButtons)
        .Field("sellEquipItemButtons", &Shop::sellEquipItemButtons)
        .Field("hilightedBuyItemButtons", &Shop::hilightedBuyItemButtons)
        .Field("hilightedSellItemButtons", &Shop::hilightedSellItemButtons)
        .Field("hilightedSellEquipItemButtons", &Shop::hilightedSellEquipItemButtons)
        .Field("buyItemButtonsB", &Shop::buyItemButtonsB)
        .Field("customNav", &Shop::customNav)
        .Field("itemsForSale", &Shop::itemsForSale)
        .Field("sayGoodBye", &Shop::sayGoodBye)
        .Field("selectedItem", &Shop::selectedItem)
        .Field("numberOfItemsHeld", &Shop::numberOfItemsHeld)
        .Field("numberOfEquipItemsHeld", &Shop::numberOfEquipItemsHeld);
    c.Operation("OpenBuyMenu", &Shop::OpenBuyMenu)
        .Operation("OpenSellMenu", &Shop::OpenSellMenu)
        .Operation("OpenSellEquipItemsMenu", &Shop::OpenSellEquipItemsMenu)
        .Operation("BuyItem", &Shop::BuyItem)
        .Operation("SellItem", &Shop::SellItem)
        .Operation("CloseBuyPrompt", &Shop::CloseBuyPrompt)
        .Operation("CloseSellPromt", &Shop::CloseSellPromt)
        .Operation("CloseShop", &Shop::CloseShop);
}

namespace {

// The open tab's colour; the item sell tab shows it half transparent.
constexpr Color tabHighlight{34 / 255.0f, 59 / 255.0f, 84 / 255.0f, 1};

void SetImageColor(const Ref<Button>& button, Color color) {
    if (const Button* b = button)
        if (auto* image = b->Owner().GetComponent<Image>()) image->SetColor(color);
}

}  // namespace

Ref<Button> Shop::MenuButton(Ref<Button> GameMenu::* button) {
    // The argument is a pointer to a GameMenu field, so one function reads whichever button the
    // caller names. Without a menu the result is an empty Ref.
    const GameMenu* menu = GameMenu::instance;
    return menu ? menu->*button : Ref<Button>();
}

void Shop::Focus(Ref<Button> GameMenu::* button) {
    if (GameMenu* menu = GameMenu::instance) menu->Focus(menu->*button);
}

void Shop::OnStart() {
    instance = this;
}

void Shop::OnUpdate() {
    // The press counts only while the shop is on screen; otherwise Cancel would play its sound and
    // move the focus during unrelated play.
    if (GameButtons::CancelPressed() && IsShown(shopMenu)) Cancel();
}

void Shop::OpenShop(ShopHandBack leave) {
    // Stored before the shopMenu check, because CloseShop hands the good-bye through this field
    // even when the screen never opened.
    handBack = std::move(leave);
    if (!shopMenu) {
        // Without its screen the shop closes at once, so the keeper still says good-bye.
        Log::Warning("[Shop] No shopMenu is set; the shop closes again", this);
        CloseShop();
        return;
    }
    SetShown(shopMenu, true);
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    Focus(&GameMenu::buyButton);
    // Stays set for the whole visit; CloseShop is where it is cleared again.
    if (GameManager* game = GameManager::instance) game->shopActive = true;
    ShowGold();
}

std::vector<Ref<Button>> Shop::Tabs() const {
    // Built afresh on each call, so the buttons come from the current GameMenu instance and none
    // are kept from an earlier one.
    return {MenuButton(&GameMenu::buyButton), MenuButton(&GameMenu::sellItemButton),
            MenuButton(&GameMenu::sellEquipItemButton)};
}

void Shop::HighlightTab(const Ref<Button>& open) {
    Ref<Button> halfTransparent = MenuButton(&GameMenu::sellItemButton);
    for (const Ref<Button>& tab : Tabs()) {
        Color color = tabHighlight;
        if (tab == halfTransparent) color.a = 0.5f;
        // Given no open tab, as from Cancel and CloseShop, each tab turns white. Given the item
        // sell tab, that one gets the highlight at alpha 0.5 and the other two turn white.
        SetImageColor(tab, open && tab == open ? color : Color{1, 1, 1, 1});
    }
}

// On keyboard and pad the tabs wait while a list is shown; on touch controls they stay usable
// and the prompt stays up, so its No button has nothing to do.
void Shop::OpenList(const Ref<SceneObject>& list, const Ref<Button>& tab,
                    const Ref<SceneObject>& noButton) {
    HighlightTab(tab);
    if (GameButtons::TouchControls()) {
        SetShown(noButton, false);
    } else {
        // All three tabs are locked, the open one included, and the exit button with them, so on
        // keyboard and pad the way back is Cancel, which unlocks them.
        for (const Ref<Button>& button : Tabs())
            SetInteractable(button, false);
        SetInteractable(MenuButton(&GameMenu::exitShopButton), false);
    }
    // One pass shows the wanted list and hides the others. This matters on touch controls, where a
    // tab can be pressed while another tab's list is still up.
    for (const Ref<SceneObject>& each : {buyMenu, sellMenu, sellEquipItemsMenu})
        SetShown(each, each == list);
}

void Shop::OpenBuyMenu() {
    OpenList(buyMenu, MenuButton(&GameMenu::buyButton), noBuyItemButton);
    if (GameButtons::TouchControls()) SetShown(buyPrompt, true);
    // The rows are filled before the focus and the first entry's details, since those details come
    // from what the first row holds.
    ShowBuyItems();
    Focus(&GameMenu::buyMenuItem0);
    ShowFirstEntry(ItemList::ShopBuy);
}

void Shop::OpenSellMenu() {
    OpenList(sellMenu, MenuButton(&GameMenu::sellItemButton), noSellItemButton);
    if (GameButtons::TouchControls()) SetShown(sellPrompt, true);
    ShowSellItems();
    Focus(&GameMenu::sellMenuItem0);
    ShowFirstEntry(ItemList::ShopSellItems);
}

void Shop::OpenSellEquipItemsMenu() {
    OpenList(sellEquipItemsMenu, MenuButton(&GameMenu::sellEquipItemButton),
             noSellEquipItemButton);
    ShowSellEquipItems();
    Focus(&GameMenu::sellMenuEquipItem0);
    ShowFirstEntry(ItemList::ShopSellEquipment);
}

// Each press steps back once: from a prompt to its list, from a list to the tabs; never out of
// the shop, which only its exit button leaves.
void Shop::Cancel() {
    PlaySound(Sounds::Refused);
    // Prompts are tested before lists because a prompt is opened from a list that stays shown
    // beneath it. Testing the lists first would close both layers with one press.
    if (IsShown(buyPrompt)) {
        SetShown(buyPrompt, false);
        Focus(&GameMenu::buyMenuItem0);
        ShowBuyItems();
    } else if (IsShown(sellPrompt)) {
        SetShown(sellPrompt, false);
        Focus(&GameMenu::sellMenuItem0);
    } else if (IsShown(sellEquipItemsPrompt)) {
        SetShown(sellEquipItemsPrompt, false);
        Focus(&GameMenu::sellMenuEquipItem0);
    } else {
        // No prompt is up, so this undoes OpenList: the lists go, the highlight is cleared, and
        // the tabs and the exit button can be used again.
        for (const Ref<SceneObject>& list : {buyMenu, sellMenu, sellEquipItemsMenu})
            SetShown(list, false);
        HighlightTab(nullptr);
        for (const Ref<Button>& tab : Tabs())
            SetInteractable(tab, true);
        SetInteractable(MenuButton(&GameMenu::exitShopButton), true);
    }
    // Runs after each branch. When a prompt was closed its list is still shown, and the focus
    // stays on that list's first row; when the lists were closed the focus needs a new place and
    // goes to the exit button.
    if (!IsShown(buyMenu) && !IsShown(sellMenu) && !IsShown(sellEquipItemsMenu))
        Focus(&GameMenu::exitShopButton);
}

void Shop::CloseShop() {
    // Puts the buy rows back into a usable state, so that a row locked during this visit does not
    // stay locked in the next.
    for (const Ref<Button>& row : buyItemButtonsB)
        SetInteractable(row, true);
    SetShown(shopMenu, false);
    if (GameManager* game = GameManager::instance) game->shopActive = false;
    for (const Ref<SceneObject>& list : {buyMenu, sellMenu, sellEquipItemsMenu})
        SetShown(list, false);
    // The next visit opens on the tabs alone.
    HighlightTab(nullptr);
    // The callback is moved out and the field cleared before the call. A callback that opens the
    // shop again can then store a new one without losing it, and a second CloseShop finds nothing
    // to call. The explicit null is needed because a moved-from std::function has an unspecified
    // value.
    ShopHandBack leave = std::move(handBack);
    handBack = nullptr;
    if (leave) leave(sayGoodBye);
}

void Shop::ShowGold() {
    if (const GameManager* game = GameManager::instance)
        SetText(goldText, MenuLabels::SmallGold(game->currentGold));
}

Sequence Shop::PromptCo() {
    SetShown(goldprompt, true);
    // Suspends only this sequence, so the caller goes on at once while the notice stays up.
    co_await Wait(1.5f);
    SetShown(goldprompt, false);
}

void Shop::ShowPrompt(const std::string& text) {
    PlaySound(Sounds::Refused);
    // Set before the sequence starts, since PromptCo shows the panel with whatever text it holds.
    SetText(promptText, text);
    StartSequence(PromptCo());
}

}  // namespace rpg
