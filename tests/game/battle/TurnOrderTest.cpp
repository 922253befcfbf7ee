/*
 * Checks TurnOrder's list of battler indices against a table of agilities. Ties are the delicate
 * part: with three battlers, {5, 5, 7} gives {2, 1, 0}, so the tied pair ends up reversed where a
 * stable sort would give {2, 0, 1}, while four or five battlers keep ties in index order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scripts/battle/TurnOrder.h"

namespace rpg::test {

TEST(TurnOrderTest, FasterBattlersActFirstAndThreeAreOrderedByCompareAndSwap) {
    using Order = std::vector<int32_t>;
    const struct {
        Order agilities, expected;
        const char* shows;
    } cases[] = {
        {{5, 5, 7}, {2, 1, 0}, "three: A and B swap places behind C"},
        {{8, 8, 10}, {2, 1, 0}, "two members of 8 and an enemy of 10: enemy, second, first"},
        {{9, 4, 9, 9}, {0, 2, 3, 1}, "four: ties keep battler order"},
        {{1, 2, 3}, {2, 1, 0}, "three rising"},
        {{4, 4, 4}, {0, 1, 2}, "three tied: nothing swaps"},
        {{3, 3}, {0, 1}, "two tied"},
        {{1, 2}, {1, 0}, "two"},
        {{6, 1, 6, 1, 6}, {0, 2, 4, 1, 3}, "five with ties"},
        {{7}, {0}, "one"},
        {{}, {}, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurnOrder(c.agilities), c.expected) << c.shows;
}

}  // namespace rpg::test
