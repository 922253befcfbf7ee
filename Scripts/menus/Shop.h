#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/ItemListScreen.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/state/Item.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Navigation.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Text.h"

namespace rpg {

class GameMenu;

// What leaving the shop hands back to whoever opened it: the keeper's good-bye lines.
using ShopHandBack = std::function<void(const std::vector<std::string>& goodBye)>;

// The buy-and-sell screen of a shop keeper: three tabs (the keeper's goods, the consumables,
// the equipment), each a list with the details and the prompt of its highlighted entry. Its
// selectedItem is the item that buying, selling and every gift act on, so givers point it at the
// item they hand over. It also owns the timed notice that the dialog box uses for a full bag.
//
// By concern: Shop.cpp (opening, the tabs, cancel, closing, the notice) and ShopTrade.cpp (the
// lists, the details, buying and selling).
class Shop : public Component, public ItemListScreen {
  public:
    static inline Ref<Shop> instance;

    // Panels.
    Ref<SceneObject> shopMenu;  // the whole shop
    Ref<SceneObject> buyMenu, sellMenu, sellEquipItemsMenu;
    Ref<SceneObject> buyPrompt, sellPrompt, sellEquipItemsPrompt;  // details with Yes and No
    Ref<SceneObject> goldprompt;                                   // the timed notice
    // The prompts' No buttons, hidden on touch controls, where the prompt stays up.
    Ref<SceneObject> noBuyItemButton, noSellItemButton, noSellEquipItemButton;
    // Labels and pictures.
    Ref<Text> goldText;
    Ref<Text> buyItemName, buyItemDescription, buyItemPrice;
    Ref<Text> sellItemName, sellItemDescription, sellItemPrice;
    Ref<Text> sellEquipItemName, sellEquipItemDescription, sellEquipItemPrice;
    Ref<Text> promptText;  // the notice's text
    Ref<Image> buyItemSprite, sellItemSprite, sellEquipItemSprite;
    // The lists: each row's press, highlight and button, by entry.
    std::vector<Ref<ItemButton>> buyItemButtons, sellItemButtons, sellEquipItemButtons;
    std::vector<Ref<ReadHilightedButton>> hilightedBuyItemButtons, hilightedSellItemButtons,
        hilightedSellEquipItemButtons;
    std::vector<Ref<Button>> buyItemButtonsB;  // the sell lists' buttons are on their rows
    Navigation customNav;  // given to every row that holds an item

    std::vector<std::string> itemsForSale;  // the keeper's goods by buy-list entry; "" for none
    std::vector<std::string> sayGoodBye;    // the keeper's words when the shop closes
    Ref<Item> selectedItem;
    int32_t numberOfItemsHeld = 0;  // occupied slots of each bag at the last purchase
    int32_t numberOfEquipItemsHeld = 0;

    void OnStart() override;
    void OnUpdate() override;

    // At the end of a shop keeper's dialog; leaving hands the good-bye to `handBack`.
    void OpenShop(ShopHandBack handBack);
    void OpenBuyMenu();
    void OpenSellMenu();
    void OpenSellEquipItemsMenu();
    void ShowSellItems();
    void ShowSellEquipItems();
    // The details and price of an item, or none.
    void SelectBuyItem(Item* buyItem);
    void SelectSellItem(Item* newItem);
    // One unit of selectedItem, for gold; refusals are told on the notice.
    void BuyItem();
    void SellItem();
    void CloseBuyPrompt();
    void CloseSellPromt();
    // The exit button: back to the keeper, who says good-bye.
    void CloseShop();
    // Shows the notice for a second and a half; the caller sets promptText first.
    Sequence PromptCo();
    // Sets promptText and shows the notice.
    void ShowPrompt(const std::string& text);

    void ItemHighlighted(ItemList list, int slot, Item* item) override;
    void EmptySlotHighlighted(ItemList list, int slot, const EmptySlotText& shown) override;
    void ItemPressed(ItemList list, int slot, Item* item) override;
    void EmptySlotPressed(ItemList list, int slot) override;
    void SkillHighlighted(ItemList, int) override {}
    void SkillPressed(SelectSkill&) override {}

    static void Describe(ClassBuilder<Shop>& c);

  private:
    // The shop's buttons that the game menu holds for focusing, and the focus on one of them.
    static Ref<Button> MenuButton(Ref<Button> GameMenu::* button);
    static void Focus(Ref<Button> GameMenu::* button);
    // The tab buttons.
    std::vector<Ref<Button>> Tabs() const;
    void HighlightTab(const Ref<Button>& open);
    // What each tab does first: its highlight, the locks, and its list shown alone.
    void OpenList(const Ref<SceneObject>& list, const Ref<Button>& tab,
                  const Ref<SceneObject>& noButton);
    void ShowBuyItems();
    void UnlockBuyRows();
    void ShowBag(ItemList list, const std::vector<Ref<ItemButton>>& rows,
                 const std::vector<Ref<ReadHilightedButton>>& highlights,
                 const std::vector<std::string>& bag, const std::vector<int>& amounts);
    // The first row of the list that just opened shows its details, as its highlight would.
    void ShowFirstEntry(ItemList list);
    void ShowGold();
    void Cancel();

    ShopHandBack handBack;
};

}  // namespace rpg
