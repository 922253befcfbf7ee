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
