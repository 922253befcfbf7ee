#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/save/Save.h"
#include "Scripts/save/SaveSlot.h"
#include "Scripts/save/SaveSlotManager.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/StoryMarks.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"

namespace rpg {

void GameMenu::OpenLoadGame() {
    SetPartySlotButtonsInteractable(false);
    DisableMainButtons();
    SetInteractable(load, Prefs::HasKey("Saved"));
    SetShown(loadGame, true);
    RefreshSaveSlots();
}

void GameMenu::Load(int saveId) {
    if (GameManager* game = GameManager::instance) game->loadedSaveId = saveId;
    EnableMainButtons();
    SetPartySlotButtonsInteractable(true);
    CloseMenu();
    Scenes::Load(loadGameScene);
}

void GameMenu::OpenLoadPrompt() {
    OpenPrompt(loadPrompt, &GameManager::loadPromt, no);
}

void GameMenu::CloseLoadPrompt() {
    ClosePanel(loadPrompt);
}

void GameMenu::OpenQuitPrompt() {
    OpenPrompt(quitPrompt, &GameManager::quitPromt, quitNo);
}

void GameMenu::CloseQuitPrompt() {
    ClosePanel(quitPrompt);
}

// A prompt holds the selection on its No, with the main buttons locked.
void GameMenu::OpenPrompt(const Ref<SceneObject>& prompt, bool GameManager::*flag,
                          const Ref<Button>& noButton) {
    DisableMainButtons();
    SetShown(prompt, true);
    if (GameManager* game = GameManager::instance) game->*flag = true;
    Focus(noButton);
}

// Back to the main buttons, open again.
void GameMenu::ClosePanel(const Ref<SceneObject>& panel) {
    EnableMainButtons();
    SetShown(panel, false);
    FocusRule();
}

void GameMenu::QuitGame() {
    EnableMainButtons();
    CloseQuitPrompt();
    CloseMenu();
    StoryMarks::Forget();
    Scenes::Load(mainMenuScene);
}

// ---- Where the menu meets the save menu and the save slots -------------------------------------

// The save point's menu, which the cancel rules leave alone.
bool GameMenu::SaveMenuShown() const {
    const Save* save = Save::instance;
    return save && IsShown(save->saveMenu);
}

// Saves written since the panel last looked open their buttons; on the keys the first usable
// one takes the selection, which touch play leaves empty.
void GameMenu::RefreshSaveSlots() {
    SceneObject* panel = loadGame;
    SaveSlotManager* slots = panel ? panel->GetComponentInChildren<SaveSlotManager>() : nullptr;
    if (slots) slots->UpdateSaveSlotButtons();
}

// Slot 1 with the quests, in one commit; the chests and events of the slot keep what they held.
// A save the store could not keep is said, rather than taken for one made.
void GameMenu::SaveGame() {
    // The whole slot, markers of chests and events included: a slot that kept only the quests
    // would, once loaded, give every chest's contents again and replay every event.
    std::string failure;
    if (SaveSlot::Write(1, failure)) {
        SetInteractable(load, Prefs::HasKey("Saved"));
        return;
    }
    Log::Error("Save slot 1 was not saved (" + failure + "); it keeps what it held");
    SetText(gotItemMessageText, "Could not save: " + failure);
    StartSequence(NoticeCo());
}

Sequence GameMenu::NoticeCo() {
    SetShown(gotItemMessage, true);
    co_await Wait(2.5f);
    SetShown(gotItemMessage, false);
}

}  // namespace rpg
