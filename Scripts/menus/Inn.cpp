#include "Scripts/menus/Inn.h"

#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/DialogManager.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(Inn);

void Inn::Describe(ClassBuilder<Inn>& c) {
    c.Field("innMenu", &Inn::innMenu)
        .Field("sayGoodBye", &Inn::sayGoodBye)
        .Field("stay", &Inn::stay);
    c.Operation("OpenInn", &Inn::OpenInn).Operation("CloseInn", &Inn::CloseInn);
}

void Inn::OnStart() {
    instance = this;
}

void Inn::OpenInn() {
    if (!innMenu) {
        // Without its screen the inn closes at once, so the keeper still says good-bye.
        Log::Warning("[Inn] No innMenu is set; the inn closes again", this);
        CloseInn();
        return;
    }
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    GameManager* game = GameManager::instance;
    if (game) game->gameMenuOpen = true;
    innMenu->SetActive(true);
    if (game) game->innActive = true;
}

void Inn::CloseInn() {
    DialogManager* dialogs = DialogManager::instance;
    if (dialogs) dialogs->isInn = false;
    if (innMenu) innMenu->SetActive(false);
    if (GameManager* game = GameManager::instance) {
        game->innActive = false;
        game->gameMenuOpen = false;
    }
    // Leaving without a rest swallows the release of the exit press; after a rest there is none.
    if (dialogs) dialogs->SayGoodByeInn(sayGoodBye, true, !stay);
    stay = false;
}

}  // namespace rpg
