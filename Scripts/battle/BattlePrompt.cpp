/*
 * Passes a line of text on to BattleManager::ShowPrompt, and drops it when there is no battle
 * manager.
 */
#include "Scripts/battle/BattlePrompt.h"

#include "Scripts/battle/BattleManager.h"

namespace rpg {

RPG_COMPONENT(BattlePrompt);

void BattlePrompt::Describe(ClassBuilder<BattlePrompt>& c) {
    c.Operation("Show", &BattlePrompt::Show);
}

void BattlePrompt::Show(std::string line) {
    if (BattleManager* battle = BattleManager::instance) battle->ShowPrompt(line);
}

}  // namespace rpg
