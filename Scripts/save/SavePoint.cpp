/*
 * Turns a trigger area into a way to open the save menu. The contact callbacks set and clear two
 * flags, and the per-frame update opens the menu on a confirm press only if the player can move
 * and neither the save menu nor the game menu is open. Opening disarms the point until the save
 * menu is gone.
 */
#include "Scripts/save/SavePoint.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/save/Save.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/PlayerController.h"

namespace rpg {

RPG_COMPONENT(SavePoint);

void SavePoint::Describe(ClassBuilder<SavePoint>& c) {
    c.Field("canOpen", &SavePoint::canOpen).Field("closed", &SavePoint::closed);
}

namespace {

bool SaveMenuShown() {
    const Save* save = Save::instance;
    return save && IsShown(save->saveMenu);
}

}  // namespace

void SavePoint::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() != "Player" || SaveMenuShown()) return;
    canOpen = true;
    closed = true;
}

void SavePoint::OnContactExit(const Contact& contact) {
    if (contact.OtherTag() != "Player") return;
    canOpen = false;
    closed = false;
}

void SavePoint::OnUpdate() {
    const PlayerController* player = PlayerController::instance;
    const GameManager* game = GameManager::instance;
    Save* save = Save::instance;
    if (GameButtons::ConfirmPressed() && canOpen && player && player->canMove && save &&
        !SaveMenuShown() && !(game && game->gameMenuOpen)) {
        canOpen = false;
        save->OpenSaveMenu();
        if (GameMenu* menu = GameMenu::instance; menu && !GameButtons::TouchControls()) {
            menu->btn = menu->saveButton;
            menu->SelectFirstButton();
        }
    }
    // While the player stays inside, the first frame without the menu arms the point again;
    // leaving clears both flags, which stops this.
    if (!SaveMenuShown() && closed) canOpen = true;
}

}  // namespace rpg
