#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "tests/scenario/BattleScenario.h"
#include "tests/window/SoftwareCanvas.h"

namespace rpg::test {

// The Windy Meadow's battle drawn by the SDL renderer into a software canvas: once its screens
// have been drawn, a frame with the command menu open, and a frame of the reward screen's
// filling experience bars, make no texture and render no text.
class BattleFramesTest : public BattleScenario {
  protected:
    void TearDown() override {
        if (engine) RenderSystem::Of(*engine).SetTarget(nullptr);
    }
    // Draws some frames and then counts what further frames make; the frames between two counts
    // run undrawn, to keep the test quick.
    RenderCounts Steady(int frames) {
        RenderSystem::Of(*engine).SetTarget(&canvas.Target());
        Frames(5);
        RenderCounts before = canvas.Target().Counts();
        Frames(frames);
        RenderCounts after = canvas.Target().Counts();
        RenderCounts made;
        made.texturesCreated = after.texturesCreated - before.texturesCreated;
        made.textsRendered = after.textsRendered - before.textsRendered;
        RenderSystem::Of(*engine).SetTarget(nullptr);
        return made;
    }

    SoftwareCanvas canvas{1280, 720};
};

TEST_F(BattleFramesTest, TheCommandMenuAndTheFillingBarsDrawFromWhatIsMade) {
    StartInMeadow(false);
    mira->currentEXP = 90;
    WalkIntoAnEncounter();
    ASSERT_TRUE(WaitForCommand()) << Logged();
    RenderCounts menu = Steady(30);
    EXPECT_EQ(menu.texturesCreated, 0u);
    EXPECT_EQ(menu.textsRendered, 0u);

    FightUntil([this] { return !battle->battleActive; }, 120);
    const RewardScreen& reward = *RewardScreen::instance;
    ASSERT_TRUE(PlayUntil([&] { return IsShown(reward.rewardScreen); }, 20)) << Logged();
    Frames(1);
    float filling = reward.expSlider[0]->value;
    RenderCounts bars = Steady(60);
    EXPECT_GT(reward.expSlider[0]->value, filling) << "the bar fills meanwhile";
    EXPECT_FALSE(reward.closeButton->IsInteractable()) << "still counting";
    EXPECT_EQ(bars.texturesCreated, 0u);
    EXPECT_EQ(bars.textsRendered, 0u);
}

}  // namespace rpg::test
