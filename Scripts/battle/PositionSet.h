#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/Reflection.h"

namespace rpg {

// The enemy slot positions for one number of enemies: entry a is the a-th enemy's slot, local
// to the slots' parent.
struct PositionSet {
    std::vector<Vec3> positions;

    static constexpr const char* recordName = "PositionSet";
    static void Describe(FieldBuilder<PositionSet>& b);
};

}  // namespace rpg
