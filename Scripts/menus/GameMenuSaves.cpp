#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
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
    DisableMainButtons();
    SetShown(loadPrompt, true);
    if (GameManager* game = GameManager::instance) game->loadPromt = true;
    if (!TouchControls()) Focus(no);
}

void GameMenu::CloseLoadPrompt() {
    EnableMainButtons();
    SetShown(loadPrompt, false);
    FocusRule();
}

void GameMenu::OpenQuitPrompt() {
    DisableMainButtons();
    SetShown(quitPrompt, true);
    if (GameManager* game = GameManager::instance) game->quitPromt = true;
    Focus(quitNo);
}

void GameMenu::CloseQuitPrompt() {
    EnableMainButtons();
    SetShown(quitPrompt, false);
    FocusRule();
}

void GameMenu::QuitGame() {
    EnableMainButtons();
    CloseQuitPrompt();
    CloseMenu();
    ForgetStory();
    Scenes::Load(mainMenuScene);
}

// ---- Where the menu meets saving and the story's marks ------------------------------------------

// The save point's menu, which the cancel rules leave alone.
bool GameMenu::SaveMenuShown() const {
    return false;
}

// Keyboard and pad: the first slot that can be loaded takes the selection.
void GameMenu::RefreshSaveSlots() {
    SceneObject* panel = loadGame;
    if (!panel || TouchControls()) return;
    for (Button* slot : panel->GetComponentsInChildren<Button>())
        if (slot->IsInteractable()) {
            Focus(slot);
            return;
        }
}

// Every completed event, opened chest and completed quest forgotten in memory.
void GameMenu::ForgetStory() {}

void GameMenu::SaveGame() {}

}  // namespace rpg
