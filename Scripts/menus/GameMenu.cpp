#include "Scripts/menus/GameMenu.h"

#include "Scripts/state/GameManager.h"

namespace rpg {

RPG_COMPONENT(GameMenu);

void GameMenu::Describe(ClassBuilder<GameMenu>& c) {
    c.Field("playerStats", &GameMenu::playerStats)
        .Field("activeItem", &GameMenu::activeItem)
        .Field("buyItemButton", &GameMenu::buyItemButton);
    c.Operation("ShowItems", &GameMenu::ShowItems);
    c.Operation("ShowEquipItems", &GameMenu::ShowEquipItems);
    c.Operation("CompleteUseItem", &GameMenu::CompleteUseItem);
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

}  // namespace rpg
