/*
 * Runs the in-game menu from frame to frame: opening and closing it, moving the keyboard and pad
 * selection, and stepping back out of its windows. OnUpdate turns button presses into Open or
 * StepBack, and touch buttons come in through OpenGameMenu and BackButton. StepBack walks a fixed
 * list of rules, takes a fresh snapshot of the shown windows before each one, and Apply carries
 * out those that fit. What is open is kept in the shown state of the panels, while flags on
 * GameManager tell other code about it. Sounds that depend on the menu being open must be played
 * before the step that closes it.
 */
#include "Scripts/menus/GameMenu.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Prefs.h"

namespace rpg {

RPG_COMPONENT(GameMenu);

void GameMenu::Describe(ClassBuilder<GameMenu>& c) {
    DescribeMain(c);
    DescribeSlots(c);
    DescribeItems(c);
    DescribeSkills(c);
}

// The compiler checks the member pointers but not the strings beside them, so renaming a member
// leaves its registered name as it was. Odd spellings such as yesButtonSellEqipItem are part of
// those names.
void GameMenu::DescribeMain(ClassBuilder<GameMenu>& c) {
    c.Field("menu", &GameMenu::menu)
        .Field("statusWindow", &GameMenu::statusWindow)
        .Field("loadGame", &GameMenu::loadGame)
        .Field("loadPrompt", &GameMenu::loadPrompt)
        .Field("quitPrompt", &GameMenu::quitPrompt)
        .Field("touchMenuButton", &GameMenu::touchMenuButton)
        .Field("touchBackButton", &GameMenu::touchBackButton)
        .Field("touchConfirmButton", &GameMenu::touchConfirmButton)
        .Field("touchController", &GameMenu::touchController)
        .Field("gotItemMessage", &GameMenu::gotItemMessage)
        .Field("gotItemMessageText", &GameMenu::gotItemMessageText)
        .Field("item", &GameMenu::item)
        .Field("equip", &GameMenu::equip)
        .Field("skills", &GameMenu::skills)
        .Field("status", &GameMenu::status)
        .Field("load", &GameMenu::load)
        .Field("close", &GameMenu::close)
        .Field("quit", &GameMenu::quit)
        .Field("settings", &GameMenu::settings)
        .Field("backlog", &GameMenu::backlog)
        .Field("no", &GameMenu::no)
        .Field("quitNo", &GameMenu::quitNo)
        .Field("menuCharacterSlotsB", &GameMenu::menuCharacterSlotsB)
        .Field("menuCharacterSlotsBSecondary", &GameMenu::menuCharacterSlotsBSecondary);
    c.Field("stayButton", &GameMenu::stayButton)
        .Field("exitInnButton", &GameMenu::exitInnButton)
        .Field("noInnButton", &GameMenu::noInnButton)
        .Field("buyButton", &GameMenu::buyButton)
        .Field("sellItemButton", &GameMenu::sellItemButton)
        .Field("sellEquipItemButton", &GameMenu::sellEquipItemButton)
        .Field("exitShopButton", &GameMenu::exitShopButton)
        .Field("buyItemButton", &GameMenu::buyItemButton)
        .Field("buyItemButtons", &GameMenu::buyItemButtons)
        .Field("sellItemButtons", &GameMenu::sellItemButtons)
        .Field("sellEquipItemButtons", &GameMenu::sellEquipItemButtons)
        .Field("buyMenuItem0", &GameMenu::buyMenuItem0)
        .Field("yesButtonBuy", &GameMenu::yesButtonBuy)
        .Field("sellMenuItem0", &GameMenu::sellMenuItem0)
        .Field("sellMenuEquipItem0", &GameMenu::sellMenuEquipItem0)
        .Field("yesButtonSell", &GameMenu::yesButtonSell)
        .Field("yesButtonSellEqipItem", &GameMenu::yesButtonSellEqipItem)
        .Field("saveButton", &GameMenu::saveButton)
        .Field("closeButtonSave", &GameMenu::closeButtonSave)
        .Field("btn", &GameMenu::btn)
        .Field("es", &GameMenu::es)
        .Field("mainMenuScene", &GameMenu::mainMenuScene)
        .Field("loadGameScene", &GameMenu::loadGameScene)
        .Field("openMenuButtonSound", &GameMenu::openMenuButtonSound)
        .Field("cancelButtonSound", &GameMenu::cancelButtonSound);
    c.Operation("SelectFirstButton", &GameMenu::SelectFirstButton)
        .Operation("OpenGameMenu", &GameMenu::OpenGameMenu)
        .Operation("CloseMenu", &GameMenu::CloseMenu)
        .Operation("BackButton", &GameMenu::BackButton)
        .Operation("PlayButtonSound", &GameMenu::PlayButtonSound)
        .Operation("UpdateMainStats", &GameMenu::UpdateMainStats)
        .Operation("OpenStatus", &GameMenu::OpenStatus)
        .Operation("OpenLoadGame", &GameMenu::OpenLoadGame)
        .Operation("Load", &GameMenu::Load)
        .Operation("OpenLoadPrompt", &GameMenu::OpenLoadPrompt)
        .Operation("CloseLoadPrompt", &GameMenu::CloseLoadPrompt)
        .Operation("OpenQuitPrompt", &GameMenu::OpenQuitPrompt)
        .Operation("CloseQuitPrompt", &GameMenu::CloseQuitPrompt)
        .Operation("QuitGame", &GameMenu::QuitGame)
        .Operation("SaveGame", &GameMenu::SaveGame)
        .Operation("OpenSettings", &GameMenu::OpenSettings)
        .Operation("OpenBacklog", &GameMenu::OpenBacklog);
}

namespace {

// The screens during which the menu button does nothing; the quest journal is none of them.
bool OpeningBlocked(const GameManager& game) {
    // The menu's own gameMenuOpen flag is not tested, so a press while the menu is open passes and
    // reaches the refresh in OnUpdate.
    return game.battleActive || game.dialogActive || game.shopActive || game.innActive ||
           game.saveMenuActive || game.cutSceneActive;
}

bool Fading() {
    // A scene without a ScreenFade counts as not fading, so the menu button works there.
    const ScreenFade* fade = ScreenFade::instance;
    return fade && fade->fading;
}

}  // namespace

void GameMenu::OnStart() {
    // The static reference is replaced at each start, so the menu that started last is the one
    // other code reaches.
    instance = this;
}

// The order matters within one frame: a menu press is handled first, so a cancel press in the same
// frame already finds the menu open. The party slots come last and follow whatever the two presses
// left on screen.
void GameMenu::OnUpdate() {
    GameManager* game = GameManager::instance;
    // Without a GameManager the menu button does nothing, because the blocking flags cannot be
    // read.
    if (game && GameButtons::MenuPressed() && !Fading() && !OpeningBlocked(*game)) {
        // A press while the menu is open only refreshes it.
        if (!IsShown(menu)) FocusRule();
        // The focus is decided before this call because Open shows the menu, after which IsShown
        // could no longer tell a fresh opening from a refresh.
        Open();
    }
    if (GameButtons::CancelPressed() && !(game && game->battleActive)) {
        // The sound comes before the step, since PlayBackSound reads gameMenuOpen and the step may
        // end in CloseMenu, which lowers it. The other way round, the press that closes the menu
        // would be silent.
        PlayBackSound();
        StepBack(false);
    }
    // This runs on each update while the menu is shown, so a slot's input state set elsewhere
    // lasts only until the next one. To keep the slots closed for another window, add that window
    // to PartyViewCovered.
    if (IsShown(menu)) SetPartySlotButtonsInteractable(!PartyViewCovered());
}

// The party window's slots take the selection only while no window or prompt lies over them,
// or the keys would move the selection from a window's buttons to a slot beneath it.
bool GameMenu::PartyViewCovered() const {
    // The load prompt is asked for directly because the snapshot from Windows has no entry filled
    // for it.
    MenuWindows w = Windows();
    return w.itemWindow || w.equipWindow || w.skillsWindow || w.statusWindow || w.loadGame ||
           w.quitPrompt || IsShown(loadPrompt);
}

void GameMenu::SelectFirstButton() {
    // With no button in btn the selection stays where it was.
    if (Button* button = btn) button->Select();
}

void GameMenu::OpenGameMenu() {
    // Unlike the menu button in OnUpdate, this path puts no selection on the main buttons; on
    // touch it only removes one that is left over.
    if (TouchControls()) ClearSelection();
    Open();
}

// On touch controls the stick, the confirm and the menu buttons would lie over the menu's
// buttons; the back button takes their place while the menu is open.
void GameMenu::Open() {
    // Tested before the menu is shown below, so a refresh of an open menu makes no sound.
    if (!IsShown(menu)) PlaySound(openMenuButtonSound);
    if (TouchControls()) {
        ShowTouchControls(false);
        SetShown(touchBackButton, true);
    }
    SetShown(menu, true);
    // The load button takes input only once the "Saved" key exists. It is asked again at each
    // opening, so a first save made meanwhile is noticed.
    SetInteractable(load, Prefs::HasKey("Saved"));
    UpdateMainStats();
    if (GameManager* game = GameManager::instance) game->gameMenuOpen = true;
}

void GameMenu::CloseMenu() {
    // Read before the loop hides the menu; the last line needs to know whether this call really
    // closed anything.
    bool wasOpen = IsShown(menu);
    for (const Ref<SceneObject>& panel :
         {itemWindow, equipWindow, statusWindow, loadGame, quitPrompt, menu, itemCharChoiceMenu})
        SetShown(panel, false);
    if (GameManager* game = GameManager::instance) {
        // The flags must fall together with the panels, because other code reads the flags and not
        // the panels. A new window with a flag of its own needs it lowered here too.
        game->itemCharChoiceMenu = game->loadPromt = game->quitPromt = false;
        game->itemMenu = game->equipMenu = game->statsMenu = game->gameMenuOpen = false;
    }
    SetShown(touchBackButton, false);
    for (size_t i = 0; i < menuCharacterSlots.size(); ++i) {
        SetShown(menuCharacterSlots[i], false);
        SetShown(At(itemMenuCharacterSlots, i), false);
        SetShown(At(equipMenuCharacterSlots, i), false);
    }
    for (const Ref<SceneObject>& slot : menuCharacterSlotsSecondary)
        SetShown(slot, false);
    // From here until UpdateMainStats runs again the party counts as empty, so loops over
    // playerStats do nothing. Open rebuilds both lists.
    playerStats.clear();
    secondaryplayerStats.clear();
    // StepBack can get here with the menu already closed, just to lower the flag. The touch
    // controls must then stay as they are, as another screen may have hidden them.
    if (wasOpen && TouchControls()) StartSequence(TouchControlsBackCo());
}

// At the end of the frame: the tap that closed the menu must not also press the confirm button
// that comes back under the finger.
Sequence GameMenu::TouchControlsBackCo() {
    co_await EndOfFrame();
    // The menu may have been opened again before the frame ended; the controls would then lie over
    // its buttons, so the state is checked once more.
    if (!IsShown(menu)) ShowTouchControls(true);
}

void GameMenu::BackButton() {
    PlayBackSound();
    // A window lying over the menu takes the whole press: when CloseOverlay has closed one, the
    // menu beneath does not step back as well.
    if (CloseOverlay()) return;
    StepBack(true);
}

void GameMenu::PlayButtonSound(int buttonSound) {
    PlaySound(buttonSound);
}

// Keys and the on-screen back button step back alike, with the same sound.
void GameMenu::PlayBackSound() const {
    // The flag and not the panel decides, so a cancel press outside the menu makes no sound here.
    const GameManager* game = GameManager::instance;
    if (game && game->gameMenuOpen) PlaySound(cancelButtonSound);
}

void GameMenu::ShowTouchControls(bool show) {
    for (const Ref<SceneObject>& control : {touchMenuButton, touchController, touchConfirmButton})
        SetShown(control, show);
}

bool GameMenu::TouchControls() const {
    return GameButtons::TouchControls();
}

void GameMenu::Focus(const Ref<Button>& button) {
    // In touch play btn keeps its earlier value, so a later direct call of SelectFirstButton would
    // select that older button.
    if (TouchControls()) {
        ClearSelection();
        return;
    }
    btn = button;
    SelectFirstButton();
}

void GameMenu::ClearSelection() {
    if (SelectionOwner* selection = es) selection->ClearSelection();
}

void GameMenu::FocusRule() {
    // The item button is where the selection lands on a fresh opening and after the status or
    // skills window closes.
    Focus(item);
}

void GameMenu::EnableMainButtons() {
    // The load button is missing from this list on purpose: it depends on a save being there and
    // is set by itself below.
    for (const Ref<Button>& button : {item, equip, skills, status, close, quit, settings, backlog})
        SetInteractable(button, true);
    SetInteractable(load, Prefs::HasKey("Saved"));
}

void GameMenu::DisableMainButtons() {
    for (const Ref<Button>& button :
         {item, equip, skills, status, load, close, quit, settings, backlog})
        SetInteractable(button, false);
}

void GameMenu::SetPartySlotButtonsInteractable(bool interactable) {
    for (const auto* slots : {&menuCharacterSlotsB, &menuCharacterSlotsBSecondary})
        for (const Ref<Button>& button : *slots)
            SetInteractable(button, interactable);
}

// ---- Cancel and back ---------------------------------------------------------------------------

MenuWindows GameMenu::Windows() const {
    // Built from the live scene at each call and never stored. For the skill caster and the two
    // use buttons it is the ability to take input that counts as open, so locking such a button
    // also changes which cancel rules fit.
    MenuWindows w;
    w.itemWindow = IsShown(itemWindow);
    w.equipWindow = IsShown(equipWindow);
    w.skillsWindow = IsShown(skillsWindow);
    w.statusWindow = IsShown(statusWindow);
    w.loadGame = IsShown(loadGame);
    w.quitPrompt = IsShown(quitPrompt);
    w.saveMenu = SaveMenuShown();
    w.overlay = OverlayShown();
    w.firstSkillCharacterOpen = selectP1Skill && selectP1Skill->IsInteractable();
    w.skillSelected = skillSelected;
    w.useItemOpen = useItemButton && useItemButton->IsInteractable();
    w.useEquipOpen = useEquipItemButton && useEquipItemButton->IsInteractable();
    w.itemCharChoice = IsShown(itemCharChoiceMenu);
    w.equipCharChoice = IsShown(equipCharChoiceMenu);
    w.discardPrompt = IsShown(discardPrompt);
    return w;
}

// With the menu closed only the first rule runs, which lowers the flag another screen may have
// raised: the later ones would move the selection away from whatever screen is open.
void GameMenu::StepBack(bool back) {
    // Read once before the loop: when the first rule closes the menu, the later rules are still
    // tried in the same pass, against fresh snapshots.
    bool open = IsShown(menu);
    for (MenuCancel rule : kMenuCancelRules) {
        if (!open && rule != MenuCancel::CloseMenu) continue;
        // Taken again for each rule, because the rule before may have closed or opened a window.
        // One snapshot for the whole loop would let a later rule act on a window that is already
        // gone.
        MenuWindows windows = Windows();
        // For the touch back button the save menu counts as not shown, so it does not influence
        // which rules fit.
        if (back) windows.saveMenu = false;
        if (Applies(rule, windows)) Apply(rule, back);
    }
    if (back) UpdateMainStats();
}

// The argument back is true for the on-screen button. Most branches then leave out moving the
// selection, and the two list rules leave the window entirely instead of returning to its list.
void GameMenu::Apply(MenuCancel rule, bool back) {
    switch (rule) {
        case MenuCancel::CloseMenu:
            CloseMenu();
            break;
        case MenuCancel::CloseQuitPrompt:
            ClosePanel(quitPrompt);
            break;
        case MenuCancel::CloseLoadPanel:
            ClosePanel(loadGame);
            SetPartySlotButtonsInteractable(true);
            break;
        case MenuCancel::CloseStatus:
            SetShown(statusWindow, false);
            for (size_t i = 0; i < 3; ++i)
                SetShown(At(statusMenuCharacterSlots, i), false);
            FocusRule();
            break;
        case MenuCancel::CloseSkills:
            SetShown(skillsMenu, false);
            SetShown(skillsWindow, false);
            FocusRule();
            break;
        case MenuCancel::BackToSkillCharacters:
            SetShown(skillsMenu, false);
            // Button i belongs to playerStats[i]. With two active members, buttons 0 and 1 take
            // input again and a third is left as it was.
            for (size_t i = 0; i < playerStats.size(); ++i)
                SetInteractable(At(charSkillsButtons, i), true);
            for (const Ref<SelectSkill>& entry : skillButtons)
                if (entry) SetShown(&entry->Owner(), false);
            if (!back) Focus(selectP1Skill);
            break;
        case MenuCancel::BackToSkillList:
            // This field goes straight into the next snapshot, so the rules that follow in the
            // same press see the target choice as closed.
            skillSelected = false;
            SetShown(skillCharacterSlotsMenu, false);
            SetSkillEntriesInteractable(true);
            if (!back) Focus(FirstSkillButton());
            break;
        case MenuCancel::CloseItemWindow:
            // Keys bring the main slots back at once. The back button passes false here, and
            // StepBack ends with UpdateMainStats for it.
            CloseItemOrEquipWindow(itemWindow, !back);
            break;
        case MenuCancel::CloseEquipWindow:
            CloseItemOrEquipWindow(equipWindow, !back);
            break;
        case MenuCancel::LeaveItemChoice:
            CloseItemCharChoice();
            OpenItemWindow();
            break;
        case MenuCancel::BackToItemList:
            // The back button leaves the window: on touch controls its use button stays open.
            if (back) {
                CloseItemCharChoice();
                LeaveWindow(itemWindow);
            } else {
                // Opening a window that is already shown restarts its list: the rows unlock, the
                // use and discard buttons close on the keys, and the selection returns to the
                // first row.
                OpenItemWindow();
            }
            break;
        case MenuCancel::BackToEquipList:
            if (back) {
                CloseEquipCharChoice();
                LeaveWindow(equipWindow);
            } else {
                OpenEquipWindow();
            }
            break;
        case MenuCancel::LeaveEquipChoice:
            CloseEquipCharChoice();
            OpenEquipWindow();
            break;
        case MenuCancel::LeaveDiscardPrompt:
            // Both windows share one discard prompt, so the window that is shown tells which list
            // to go back to.
            if (IsShown(itemWindow)) {
                CloseDiscardPrompt();
                OpenItemWindow();
            }
            if (IsShown(equipWindow)) {
                CloseDiscardPrompt();
                OpenEquipWindow();
            }
            break;
    }
}

// The back button leaves the window with what is open over it (its character choice, the
// discard prompt), which would otherwise stay behind or come back when the window next opens.
void GameMenu::LeaveWindow(const Ref<SceneObject>& window) {
    // Hidden directly and not through CloseDiscardPrompt, which would reopen the list of the very
    // window that is being left.
    SetShown(discardPrompt, false);
    CloseItemOrEquipWindow(window, false);
}

void GameMenu::CloseItemOrEquipWindow(const Ref<SceneObject>& window, bool showMainSlots) {
    if (showMainSlots) ShowMainSlots(true);
    ClosePanel(window);
}

}  // namespace rpg
