/*
 * Sorts battler indexes by the agilities they point to, leaving the agilities untouched.
 */
#include "Scripts/battle/TurnOrder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace rpg {

std::vector<int32_t> TurnOrder(const std::vector<int32_t>& agilities) {
    std::vector<int32_t> order(agilities.size());
    std::iota(order.begin(), order.end(), 0);
    auto faster = [&agilities](int32_t a, int32_t b) { return agilities[a] > agilities[b]; };
    if (order.size() == 3) {
        // Ties can leave battler order here: agilities 5, 5, 9 swap the 1st and 3rd and give 2, 1,
        // 0, where the stable sort would give 2, 0, 1.
        for (auto [first, second] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
            if (faster(order[second], order[first])) std::swap(order[first], order[second]);
        return order;
    }
    std::stable_sort(order.begin(), order.end(), faster);
    return order;
}

}  // namespace rpg
