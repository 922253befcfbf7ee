/*
 * Registers an enemy team's line-up and its rewards with the reflection builder, each under its
 * member's own name.
 */
#include "Scripts/battle/BattleType.h"

namespace rpg {

void BattleType::Describe(FieldBuilder<BattleType>& b) {
    b.Field("enemies", &BattleType::enemies)
        .Field("rewardXP", &BattleType::rewardXP)
        .Field("rewardGold", &BattleType::rewardGold)
        .Field("rewardItems", &BattleType::rewardItems)
        .Field("rewardEquipItems", &BattleType::rewardEquipItems);
}

}  // namespace rpg
