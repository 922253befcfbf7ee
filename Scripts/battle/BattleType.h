#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Reflection.h"

namespace rpg {

// One enemy team a battle zone can field, with what beating it pays.
struct BattleType {
    std::vector<std::string> enemies;  // by enemy slot; "" leaves that slot empty
    int32_t rewardXP = 0;              // to each standing party member
    int32_t rewardGold = 0;
    std::vector<std::string> rewardItems;
    std::vector<std::string> rewardEquipItems;

    static constexpr const char* recordName = "BattleType";
    static void Describe(FieldBuilder<BattleType>& b);
};

}  // namespace rpg
