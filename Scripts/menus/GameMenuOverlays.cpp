#include "Scripts/common/Shown.h"
#include "Scripts/menus/BacklogWindow.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/SettingsWindow.h"

namespace rpg {

// ---- The settings and the backlog, windows of their own over the menu -------------------------

void GameMenu::OpenSettings() {
    if (SettingsWindow* window = SettingsWindow::instance) window->Open(LockForOverlay(settings));
}

void GameMenu::OpenBacklog() {
    if (BacklogWindow* window = BacklogWindow::instance) window->Open(LockForOverlay(backlog));
}

// The menu's buttons lock while a window lies over it, so that the keys cannot wander onto
// them; closing the window gives the focus back to the button that opened it.
std::function<void()> GameMenu::LockForOverlay(const Ref<Button>& opener) {
    DisableMainButtons();
    SetPartySlotButtonsInteractable(false);
    Ref<GameMenu> self = this;
    return [self, opener] {
        GameMenu* menu = self;
        if (!menu) return;
        menu->EnableMainButtons();
        menu->SetPartySlotButtonsInteractable(true);
        menu->Focus(opener);
    };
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
