#include <gtest/gtest.h>

#include <algorithm>

#include "Scripts/battle/Encounters.h"
#include "platform/Random.h"

namespace rpg::test {

TEST(EncountersTest, CountdownsAreDrawnFromTheirClosedRanges) {
    Random::Seed(7);
    const struct {
        float (*draw)(float);
        float low;
    } ranges[] = {{Encounters::FirstCountdown, 1}, {Encounters::NextCountdown, 3}};
    for (const auto& range : ranges) {
        float least = 100, most = 0;
        for (int i = 0; i < 5000; ++i) {
            float countdown = range.draw(10);
            least = std::min(least, countdown);
            most = std::max(most, countdown);
        }
        EXPECT_GE(least, range.low);
        EXPECT_LT(least, range.low + 0.05f) << "the low end comes up";
        EXPECT_LE(most, 10);
        EXPECT_GT(most, 9.95f) << "the high end comes up";
    }
    EXPECT_EQ(Encounters::NextCountdown(2), 3) << "a rate below the range draws its low end";
}

TEST(EncountersTest, TheLastSetDifficultyChoosesTheRate) {
    const Encounters::Rates rates{14, 10, 7};
    const struct {
        bool easy, normal, hard;
        float expected;
    } cases[] = {{true, false, false, 14}, {false, true, false, 10}, {false, false, true, 7},
                 {true, true, false, 10},  {true, false, true, 7},   {true, true, true, 7},
                 {false, false, false, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(Encounters::RateFor(c.easy, c.normal, c.hard, rates, 6), c.expected)
            << c.easy << c.normal << c.hard;
}

}  // namespace rpg::test
