#pragma once

#include <vector>

#include "Scripts/battle/PositionSet.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// On an enemy template: moves the enemy's slot to where a battle of that many enemies puts it.
class CustomEnemyPosition : public Component {
  public:
    std::vector<PositionSet> positionSets = std::vector<PositionSet>(6);  // [n - 1]: n enemies

    void OnStart() override;

    // Every enemy of the battle exists by the first frame, so the count is final here.
    void ApplyCustomPosition();

    static void Describe(ClassBuilder<CustomEnemyPosition>& c);
};

}  // namespace rpg
