/*
 * Ties an entry of the target list to one enemy and turns a press into an attack. Aim has to come
 * first: it stores the skill name and battler index that Press later hands to the battle manager.
 */
#include "Scripts/battle/BattleTargetButton.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/Shown.h"
#include "Scripts/world/WorldAnchor.h"

namespace rpg {

RPG_COMPONENT(BattleTargetButton);

void BattleTargetButton::Describe(ClassBuilder<BattleTargetButton>& c) {
    c.Field("moveName", &BattleTargetButton::moveName)
        .Field("activeBattlerTarget", &BattleTargetButton::activeBattlerTarget)
        .Field("targetName", &BattleTargetButton::targetName);
    c.Operation("Press", &BattleTargetButton::Press);
}

void BattleTargetButton::Aim(const std::string& move, int32_t battler, const BattleCharacter& enemy,
                             int number) {
    moveName = move;
    activeBattlerTarget = battler;
    if (Text* label = targetName)
        label->SetText(enemy.characterName + " " + std::to_string(number));
    // The anchor follows the enemy's own scene object, so aiming the entry again moves it to the
    // new enemy.
    if (auto* anchor = Owner().GetComponent<WorldAnchor>()) anchor->target = &enemy.Owner();
}

void BattleTargetButton::Press() {
    BattleManager* battle = BattleManager::instance;
    if (!battle) return;
    SetShown(battle->targetEnemyMenu, false);
    battle->PlayerAttack(moveName, activeBattlerTarget);
}

}  // namespace rpg
