#include "Scripts/menus/ReadHilightedButton.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Shown.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(ReadHilightedButton);

void ReadHilightedButton::Describe(ClassBuilder<ReadHilightedButton>& c) {
    c.Field("buttonValue", &ReadHilightedButton::buttonValue);
}

void ReadHilightedButton::OnSelect() {
    Log::Info("<color=red>Event:</color> Completed selection.");
    BattleManager* battle = BattleManager::instance;
    if (!battle) return;
    battle->ItemHighlighted(buttonValue);
    battle->SkillHighlighted(buttonValue);
}

}  // namespace rpg
