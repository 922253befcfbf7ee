/*
 * Routes button selection through the game menu, and does nothing while there is no menu.
 */
#include "Scripts/common/Focus.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/menus/GameMenu.h"

namespace rpg {

void FocusButton(const Ref<Button>& button) {
    GameMenu* menu = GameMenu::instance;
    if (!menu) return;
    if (!button || GameButtons::TouchControls()) {
        if (SelectionOwner* selection = menu->es) selection->ClearSelection();
        return;
    }
    // Set first, because the call below is given no button.
    menu->btn = button;
    menu->SelectFirstButton();
}

}  // namespace rpg
