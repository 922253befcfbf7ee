#include "Scripts/menus/GameMenu.h"

#include "Scripts/state/GameManager.h"

namespace rpg {

RPG_COMPONENT(GameMenu);

void GameMenu::Describe(ClassBuilder<GameMenu>& c) {
    c.Field("playerStats", &GameMenu::playerStats)
        .Field("activeItem", &GameMenu::activeItem)
        .Field("buyItemButton", &GameMenu::buyItemButton)
        .Field("touchMenuButton", &GameMenu::touchMenuButton)
        .Field("touchBackButton", &GameMenu::touchBackButton)
        .Field("touchConfirmButton", &GameMenu::touchConfirmButton)
        .Field("touchController", &GameMenu::touchController)
        .Field("gotItemMessage", &GameMenu::gotItemMessage);
    c.Field("menu", &GameMenu::menu)
        .Field("gotItemMessageText", &GameMenu::gotItemMessageText)
        .Field("btn", &GameMenu::btn)
        .Field("saveButton", &GameMenu::saveButton)
        .Field("closeButtonSave", &GameMenu::closeButtonSave)
        .Field("es", &GameMenu::es);
    c.Operation("ShowItems", &GameMenu::ShowItems);
    c.Operation("ShowEquipItems", &GameMenu::ShowEquipItems);
    c.Operation("CompleteUseItem", &GameMenu::CompleteUseItem);
    c.Operation("SelectFirstButton", &GameMenu::SelectFirstButton);
}

void GameMenu::OnStart() {
    instance = this;
}

// The lists show the bags packed, whoever changed them last.
void GameMenu::ShowItems() {
    if (GameManager* game = GameManager::instance) game->SortItems();
}

void GameMenu::ShowEquipItems() {
    if (GameManager* game = GameManager::instance) game->SortEquipItems();
}

void GameMenu::CompleteUseItem() {}

void GameMenu::ShowTouchControls(bool show) {
    for (const Ref<SceneObject>& control : {touchMenuButton, touchController, touchConfirmButton})
        if (control) control->SetActive(show);
}

void GameMenu::SelectFirstButton() {
    if (Button* button = btn) button->Select();
}

}  // namespace rpg
