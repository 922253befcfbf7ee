#include "Scripts/common/Shown.h"
#include "Scripts/menus/BacklogWindow.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/SettingsWindow.h"

namespace rpg {

// ---- The settings and the backlog, windows of their own over the menu -------------------------

// The menu's buttons lock while one is open, so that the keys cannot wander onto them; closing
// it gives the focus back to the button that opened it.
void GameMenu::OpenSettings() {
    SettingsWindow* window = SettingsWindow::instance;
    if (!window) return;
    DisableMainButtons();
    SetPartySlotButtonsInteractable(false);
    Ref<GameMenu> self = this;
    window->Open([self] {
        if (GameMenu* menu = self) menu->LeaveOverlay(menu->settings);
    });
}

void GameMenu::OpenBacklog() {
    BacklogWindow* window = BacklogWindow::instance;
    if (!window) return;
    DisableMainButtons();
    SetPartySlotButtonsInteractable(false);
    Ref<GameMenu> self = this;
    window->Open([self] {
        if (GameMenu* menu = self) menu->LeaveOverlay(menu->backlog);
    });
}

void GameMenu::LeaveOverlay(const Ref<Button>& opener) {
    EnableMainButtons();
    SetPartySlotButtonsInteractable(true);
    Focus(opener);
}

bool GameMenu::OverlayShown() const {
    const SettingsWindow* settingsWindow = SettingsWindow::instance;
    const BacklogWindow* backlogWindow = BacklogWindow::instance;
    return (settingsWindow && settingsWindow->IsOpen()) ||
           (backlogWindow && backlogWindow->IsOpen());
}

// The touch back button leaves an open window first, as a cancel press does.
bool GameMenu::CloseOverlay() {
    if (SettingsWindow* window = SettingsWindow::instance; window && window->IsOpen()) {
        window->Close();
        return true;
    }
    if (BacklogWindow* window = BacklogWindow::instance; window && window->IsOpen()) {
        window->Close();
        return true;
    }
    return false;
}

}  // namespace rpg
