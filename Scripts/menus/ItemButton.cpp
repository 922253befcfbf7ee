#include "Scripts/menus/ItemButton.h"

#include "Scripts/battle/BattleManager.h"

namespace rpg {

RPG_COMPONENT(ItemButton);

void ItemButton::Describe(ClassBuilder<ItemButton>& c) {
    c.Field("itemName", &ItemButton::itemName)
        .Field("itemAmount", &ItemButton::itemAmount)
        .Field("buttonValue", &ItemButton::buttonValue);
    c.Operation("Press", &ItemButton::Press);
}

void ItemButton::Press() {
    if (BattleManager* battle = BattleManager::instance) battle->ItemPressed(buttonValue);
}

}  // namespace rpg
