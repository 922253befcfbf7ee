#pragma once

#include <cstdint>
#include <vector>

namespace rpg {

// The acting order of a battle: battler indexes, from their agilities in battler order (party
// members first, then enemies). Higher agility acts first and ties keep battler order, except
// that exactly three battlers are ordered by three compare-and-swap steps on the positions
// (1st, 2nd), (1st, 3rd), (2nd, 3rd), each swapping only for a strictly higher later agility.
std::vector<int32_t> TurnOrder(const std::vector<int32_t>& agilities);

}  // namespace rpg
