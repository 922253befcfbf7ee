#include "tests/support/ScenarioFixture.h"

namespace rpg::test {
namespace {

class AreaTourTest : public ScenarioFixture {};

// What an area used goes when the player leaves it: the templates its building copied included,
// so that a long walk through every area and back holds no more than the first visit did.
TEST_F(AreaTourTest, EveryAreaAndBackLeavesAsManyObjectsAsTheFirstVisit) {
    Play("Brinecliff");
    Frames(60);
    const size_t first = engine->ObjectCount();
    for (int round = 0; round < 2; ++round) {
        for (const char* scene : {"WindyMeadow", "LanternGrotto", "Lighthouse", "LanternGrotto",
                                  "WindyMeadow", "Brinecliff"}) {
            engine->RequestScene(scene);
            Frames(60);
            ASSERT_EQ(engine->ActiveScene(), scene) << Logged();
        }
        EXPECT_EQ(engine->ObjectCount(), first) << "round " << round;
    }
}

}  // namespace
}  // namespace rpg::test
