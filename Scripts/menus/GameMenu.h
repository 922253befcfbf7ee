#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/battle/SelectSkill.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/ItemListScreen.h"
#include "Scripts/menus/MenuCancel.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Item.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Navigation.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/ValueBar.h"

namespace rpg {

struct BattleSkill;
class GameManager;

// The in-game menu: the party overview with gold, the item, equipment, skills and status
// windows, the load panel, saving and the quit prompt. It also holds the one operation every
// screen uses to put the keyboard and pad selection on a button (btn and SelectFirstButton).
// Item use and the bags act on its activeItem and its member list.
//
// By concern: GameMenu.cpp (opening, closing, focus, cancel and back), GameMenuStats.cpp (the
// party lists and every slot display), GameMenuItems.cpp (item and equipment windows, use and
// discard, the rows' highlights and presses), GameMenuSkills.cpp (skills window),
// GameMenuSaves.cpp (load panel, save, quit).
//
// Slot arrays are indexed by party position: entry i belongs to playerStats[i] (the reserve
// arrays to secondaryplayerStats[i]).
class GameMenu : public Component, public ItemListScreen {
  public:
    static inline Ref<GameMenu> instance;

    // Panels.
    Ref<SceneObject> menu;  // the whole menu
    Ref<SceneObject> statusWindow;
    Ref<SceneObject> loadGame;  // the load panel with the save-slot buttons
    Ref<SceneObject> loadPrompt;
    Ref<SceneObject> quitPrompt;
    // The on-screen touch controls, shown only in touch play.
    Ref<SceneObject> touchMenuButton;
    Ref<SceneObject> touchBackButton;
    Ref<SceneObject> touchConfirmButton;
    Ref<SceneObject> touchController;  // the stick
    Ref<SceneObject> gotItemMessage;   // the found-item notice
    Ref<Text> gotItemMessageText;      // its text, set before it shows

    // The main buttons, each bound in the scene to the operation that opens its window.
    Ref<Button> item, equip, skills, status, load, close, quit;
    Ref<Button> settings, backlog;  // open the windows that lie over the menu
    Ref<Button> no;                                         // the load prompt's No
    Ref<Button> quitNo;                                     // the quit prompt's No
    std::vector<Ref<Button>> menuCharacterSlotsB;           // the party slots, active
    std::vector<Ref<Button>> menuCharacterSlotsBSecondary;  // and reserve

    // Buttons that other screens put the selection on: the inn, the shop, the save menu.
    Ref<Button> stayButton, exitInnButton, noInnButton;
    Ref<Button> buyButton, sellItemButton, sellEquipItemButton, exitShopButton;
    Ref<Button> buyItemButton;  // locked while a purchase is being added
    std::vector<Ref<Button>> buyItemButtons, sellItemButtons, sellEquipItemButtons;
    Ref<Button> buyMenuItem0, yesButtonBuy, sellMenuItem0, sellMenuEquipItem0, yesButtonSell,
        yesButtonSellEqipItem;
    Ref<Button> saveButton, closeButtonSave;

    Ref<Button> btn;  // where the next SelectFirstButton puts the selection
    Ref<SelectionOwner> es;

    // Slot panels of the views.
    std::vector<Ref<SceneObject>> menuCharacterSlots, menuCharacterSlotsSecondary;
    std::vector<Ref<SceneObject>> statusMenuCharacterSlots, itemMenuCharacterSlots;
    std::vector<Ref<SceneObject>> equipMenuCharacterSlots, skillCharacterSlots;

    // Per-slot displays of the main view.
    std::vector<Ref<Text>> nameText, hpText, spText, lvlText, expText;
    std::vector<Ref<ValueBar>> HPSlider, SPSlider, expSlider;
    std::vector<Ref<Image>> charImage;
    std::vector<Ref<SceneObject>> mainPoisonText, mainSilenceText;  // the marks
    std::vector<Ref<Image>> charImageSecondary;                     // reserve portraits
    // Of the item window.
    std::vector<Ref<Text>> nameTextItem, hpTextItem, spTextItem, lvlTextItem;
    std::vector<Ref<ValueBar>> HPSliderItem, SPSliderItem, expSliderItem;
    std::vector<Ref<Image>> charImageItem;
    std::vector<Ref<SceneObject>> itemPoisonText, itemSilenceText;
    // Of the status window.
    std::vector<Ref<Text>> nameTextStatus, hpTextStatus, spTextStatus, lvlTextStatus, expTextStatus;
    std::vector<Ref<ValueBar>> HPSliderStatus, SPSliderStatus, expSliderStatus;
    std::vector<Ref<Image>> charImageStatus;
    std::vector<Ref<Text>> statusStr, statusDef, statusAgility, statusWpnEqpd, statusWpnPwr,
        statusArmrEqpd, statusArmrPwr;
    // Of the equipment window.
    std::vector<Ref<Text>> equipName, equipLvl;
    std::vector<Ref<Text>> equipWpnEqpd, equipWpnPwr, equipArmrEqpd, equipArmrPwr;
    // Of the skills window.
    std::vector<Ref<Text>> nameTextSkill, hpTextSkill, spTextSkill, lvlTextSkill;
    std::vector<Ref<ValueBar>> HPSliderSkill, SPSliderSkill, expSliderSkill;
    std::vector<Ref<Image>> charImageSkill;
    std::vector<Ref<SceneObject>> skillPoisonText, skillSilenceText;
    Ref<Text> goldText;

    // The party as the menu shows it, rebuilt from the game state.
    std::vector<Ref<CharacterStatus>> playerStats;           // members whose objects are active
    std::vector<Ref<CharacterStatus>> secondaryplayerStats;  // the others

    // The item window. The three row lists are three views of the same rows.
    Ref<SceneObject> itemWindow;
    std::vector<Ref<ItemButton>> itemButtons;
    std::vector<Ref<ReadHilightedButton>> hilightedItemButtons;
    std::vector<Ref<Button>> itemButtonsB;
    Ref<Text> itemName, itemDescription, useButtonText;
    Ref<Image> itemSprite;
    Ref<Button> useItemButton, discardItemButton;
    Ref<Button> itemUse;        // the use button as focus target
    Ref<Button> itemMenuItem0;  // the first row as focus target
    Ref<SceneObject> itemCharChoiceMenu;
    std::vector<Ref<Text>> itemCharChoiceNames;  // each label's parent is its choice button
    Ref<SceneObject> itemCharChoiceButton1, itemCharChoiceButton2, itemCharChoiceButton3;
    Ref<Button> selectP1;
    // The equipment window, the same set.
    Ref<SceneObject> equipWindow;
    std::vector<Ref<ItemButton>> equipItemButtons;
    std::vector<Ref<ReadHilightedButton>> hilightedEquipItemButtons;
    std::vector<Ref<Button>> equipItemButtonsB;
    Ref<Text> equipItemName, equipItemDescription, equipUseButtonText;
    Ref<Image> equipItemSprite;
    Ref<Button> useEquipItemButton, discardEquipItemButton, equipUse, equipMenuItem0;
    Ref<SceneObject> equipCharChoiceMenu;
    std::vector<Ref<Text>> equipCharChoiceNames;
    Ref<SceneObject> equipCharChoiceButton1, equipCharChoiceButton2, equipCharChoiceButton3;
    Ref<Button> selectEquipP1;
    // Discarding one unit.
    Ref<SceneObject> discardPrompt;
    Ref<Text> discardItemText;
    Ref<Button> discardNo;

    Ref<Item> activeItem;     // the item whose details are shown and which use and discard act on
    int32_t buttonValue = 0;  // the slot of the last pressed row
    Navigation customNav;     // given to every row that holds an item

    // The skills window.
    Ref<SceneObject> skillsWindow;
    std::vector<Ref<Button>> charSkillsButtons;  // one per active slot, a label inside
    Ref<Button> selectP1Skill;
    Ref<SceneObject> skillsMenu;  // the skill list
    std::vector<Ref<SelectSkill>> skillButtons;
    Ref<Text> skillDescription;
    Ref<SceneObject> skillCharacterSlotsMenu;  // the target choice
    std::vector<Ref<Button>> skillCharChoice;  // the target buttons, by slot
    int32_t selectedSkillChar = 0;             // the caster's slot
    int32_t selectedSkillPower = 0;
    int32_t selectedSkillCost = 0;
    bool revive = false;
    bool selectedSkillHealStatusEffects = false;
    bool skillSelected = false;  // the target choice is shown

    std::string mainMenuScene;  // the title
    std::string loadGameScene;  // the loading scene
    int32_t openMenuButtonSound = 0;
    int32_t cancelButtonSound = 0;

    void OnStart() override;
    void OnUpdate() override;

    // Gives the keyboard and pad selection to btn.
    void SelectFirstButton();
    // Opens the menu without the checks of the menu button (the touch menu button).
    void OpenGameMenu();
    void CloseMenu();
    // One step back, for the touch back button.
    void BackButton();
    void PlayButtonSound(int buttonSound);
    // The menu button, the stick and the confirm button together; the back button has its own
    // times.
    void ShowTouchControls(bool show);
    // How every screen moves the selection: on keyboard and pad it goes to the button (through
    // btn and SelectFirstButton); touch play selects nothing.
    void Focus(const Ref<Button>& button);
    void ClearSelection();

    // Rebuilds the party lists and refreshes every slot display and the gold.
    void UpdateMainStats();
    void OpenStatus();
    // Fills the status window's statistics.
    void StatusChar();
    // Fills the equipment window's weapon and armour labels.
    void EquipStatsChar();

    void OpenLoadGame();
    // Slot 0 is the auto-save.
    void Load(int saveId);
    void OpenLoadPrompt();
    void CloseLoadPrompt();
    void OpenQuitPrompt();
    void CloseQuitPrompt();
    // Back to the title, with the marks of events, chests and quests cleared.
    void QuitGame();
    // Slot 1, without chest or event marks.
    void SaveGame();
    // The settings window and the dialog backlog, over the menu.
    void OpenSettings();
    void OpenBacklog();

    // Rebuild the item and equipment lists after the bags changed.
    void ShowItems();
    void ShowEquipItems();
    void OpenItemWindow();
    void OpenEquipWindow();
    // Show an item's details, or clear them for none.
    void SelectItem(Item* newItem);
    void SelectEquipItem(Item* newItem);
    void UpdateItemDetailsOnHilighted(Ref<Item> newItem);
    void UpdateNoHilightedButton();
    void OpenItemCharChoice();
    void OpenEquipCharChoice();
    void CloseItemCharChoice();
    void CloseEquipCharChoice();
    // Uses activeItem on the member of that slot.
    void UseItem(int selectChar);
    // Restores the item windows after a successful use.
    void CompleteUseItem();
    void DiscardPrompt();
    void DiscardItem();
    void CloseDiscardPrompt();

    void OpenSkills();
    // Lists the skills of the member in that slot.
    void ShowSkills(int charNumber);
    // The chosen skill on the member in that slot.
    void UseSkill(int targetSlot);

    void ItemHighlighted(ItemList list, int slot, Item* item) override;
    void EmptySlotHighlighted(ItemList list, int slot, const EmptySlotText& shown) override;
    void ItemPressed(ItemList list, int slot, Item* item) override;
    void EmptySlotPressed(ItemList list, int slot) override;
    void SkillHighlighted(ItemList list, int slot) override;
    void SkillPressed(SelectSkill& entry) override;

    static void Describe(ClassBuilder<GameMenu>& c);

  private:
    // Describe, by concern.
    static void DescribeMain(ClassBuilder<GameMenu>& c);
    static void DescribeSlots(ClassBuilder<GameMenu>& c);
    static void DescribeItems(ClassBuilder<GameMenu>& c);
    static void DescribeSkills(ClassBuilder<GameMenu>& c);

    // What both ways of opening do.
    void Open();
    void PlayBackSound() const;
    Sequence TouchControlsBackCo();
    bool TouchControls() const;
    // Back to the main buttons.
    void FocusRule();
    void OpenPrompt(const Ref<SceneObject>& prompt, bool GameManager::*flag,
                    const Ref<Button>& noButton);
    void ClosePanel(const Ref<SceneObject>& panel);
    void EnableMainButtons();
    void DisableMainButtons();
    void SetPartySlotButtonsInteractable(bool interactable);
    bool PartyViewCovered() const;
    // The main view's slots of the members it shows.
    void ShowMainSlots(bool shown);
    // Shows the status window's slot i while its member takes part; false when it does not.
    bool ShowStatusSlot(size_t i);

    bool OverlayShown() const;
    bool CloseOverlay();
    std::function<void()> LockForOverlay(const Ref<Button>& opener);
    MenuWindows Windows() const;
    // A cancel press or the back button: every rule that applies, in order.
    void StepBack(bool back);
    void Apply(MenuCancel rule, bool back);
    void CloseItemOrEquipWindow(const Ref<SceneObject>& window, bool showMainSlots);
    void LeaveWindow(const Ref<SceneObject>& window);

    void SetUseButtons(bool equipment, bool interactable);
    void StartList(bool equipment);
    void UnlockRows(const std::vector<Ref<Button>>& rows);
    // Every row but the one at `except` stops taking input.
    void LockRows(const std::vector<Ref<Button>>& rows, int except = -1);
    void ApplyListRule(const std::vector<Ref<Button>>& rows, const std::vector<std::string>& bag);
    void ShowList(ItemList list, const std::vector<Ref<ItemButton>>& rows,
                  const std::vector<Ref<ReadHilightedButton>>& highlights,
                  const std::vector<std::string>& bag, const std::vector<int>& amounts);
    void ReopenShownWindow();
    void ShowDetails(const Item& shown, const Ref<Text>& useText, const Ref<Text>& name,
                     const Ref<Text>& description, const Ref<Image>& picture);
    void ShowEquipment(Item* shown);
    void ShowChoiceNames(const std::vector<Ref<Text>>& names, size_t count);
    void DropDetailsOfUsedUp();
    void LeaveDiscardPrompt();

    Ref<Button> FirstSkillButton() const;
    void SetSkillEntriesInteractable(bool interactable);
    static void TakeUse(SelectSkill& entry, const BattleSkill& definition);
    const BattleSkill* CatalogueSkill(const std::string& name) const;

    // Where the menu meets the save menu and the save slots (GameMenuSaves.cpp).
    bool SaveMenuShown() const;
    void RefreshSaveSlots();
    // Shows the found-item notice, whose text the caller set, for a while.
    Sequence NoticeCo();
};

}  // namespace rpg
