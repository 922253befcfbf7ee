#include <gtest/gtest.h>

#include <string>

#include "Scripts/world/Block.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Objects.h"
#include "platform/TileMap.h"
#include "tests/support/ScenarioFixture.h"

namespace rpg::test {

// The Lantern Grotto as the sample game ships it, played with the keys and with the touch
// controls: the player pushes the three crates into the niches of the crate room, which opens
// the gate, walks through, crosses the rope bridge and goes down to walk under it.
class GrottoPuzzleTest : public ScenarioFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        mobile = GetParam();
        Play("LanternGrotto");
        ASSERT_NE(PlayerController::instance, nullptr) << Logged();
    }

    InputSystem::Layer& Controls() {
        return mobile ? engine->Input().Virtual() : engine->Input().Devices();
    }
    static Vec3 PlayerAt() { return PlayerController::instance->Owner().Position(); }
    static SceneObject& Crate(int n) {
        return *Objects::Find("Puzzle")->FindChild("Crate " + std::to_string(n));
    }
    static bool GateClosed() { return Objects::Find("Gate") != nullptr; }
    static const TileMapRenderer& Bridge() {
        return *Objects::Find("Rope Bridge")->GetComponent<TileMapRenderer>();
    }

    void Walk(std::initializer_list<Vec2> way) {
        for (Vec2 to : way)
            ASSERT_TRUE(WalkTo(to)) << "to " << to.x << ", " << to.y << ": stuck at "
                                    << PlayerAt().x << ", " << PlayerAt().y;
    }
    // Walks to just below the crate and pushes up while it moves, until it rests in its niche.
    void PushIntoItsNiche(int n) {
        SceneObject& crate = Crate(n);
        const float x = crate.Position().x;
        Walk({{x, -27}});
        Controls().SetAxis("Vertical", 1);
        for (int i = 0; i < 600 && crate.Position().y < -22.5f + 1e-4f; ++i)
            Frames(1);
        Frames(30);  // pushing on against the back of the niche
        Controls().SetAxis("Vertical", 0);
        Frames(5);
        // Twenty slides of a tenth add up to two units within float rounding.
        EXPECT_NEAR(crate.Position().y, -22.5f, 1e-4f) << "crate " << n << " in its niche";
        EXPECT_EQ(crate.Position().x, x);
        EXPECT_FALSE(crate.GetComponent<Block>()->startMoving);
        EXPECT_EQ(PlayerController::instance->moveSpeed, 4);
        Walk({{x, -27}});
    }
};

TEST_P(GrottoPuzzleTest, ThreeCratesInTheirNichesOpenTheGateAndTheBridgeIsCrossedOverAndUnder) {
    Walk({{20, -33.5f}});
    EXPECT_FALSE(WalkTo({20, -20}, 200)) << "the gate is closed";
    EXPECT_LT(PlayerAt().y, -24.5f);

    // West past the pillar and the stalagmite into the crate room.
    Walk({{20, -33.5f}, {16, -33.5f}, {16, -32.3f}, {11.5f, -32.3f}});
    PushIntoItsNiche(2);
    PushIntoItsNiche(1);
    EXPECT_TRUE(GateClosed()) << "two crates are not enough";

    // Round the third crate to the mouth of its niche, which is too high a step for her.
    Walk({{10, -27}, {10, -23.2f}});
    EXPECT_FALSE(WalkTo({11.5f, -22.5f}, 120));
    EXPECT_LT(PlayerAt().y - 0.25f, -23.09f) << "her body's top stops below the ledge";
    Walk({{10, -23.2f}, {10, -27}});
    PushIntoItsNiche(3);
    EXPECT_FALSE(GateClosed());

    Walk({{11.5f, -32.3f}, {16, -32.3f}, {16, -33.5f}, {20, -33.5f}, {20, -20}});

    // Up onto the bridge and over it to the key's room: it lies beneath the player.
    Walk({{21.5f, -19.5f}});
    EXPECT_EQ(Bridge().sortingLayer, SortingLayer::Background);
    EXPECT_EQ(Bridge().orderInLayer, 2);
    Walk({{21.5f, -10}, {21.5f, -19.5f}});

    // Down the west steps to the hall beneath it: now it lies over the player.
    Walk({{10.8f, -19.5f}, {10.8f, -14.5f}});
    EXPECT_EQ(Bridge().sortingLayer, SortingLayer::Foreground);
    EXPECT_EQ(Bridge().orderInLayer, 0);
    Walk({{25, -14.5f}});
    EXPECT_FALSE(WalkTo({21.5f, -12}, 120)) << "nor up through the chasm onto the bridge";
}

TEST_P(GrottoPuzzleTest, TheSwitchBehindTheGateOpensItFromWithin) {
    PlayerController::instance->Owner().SetPosition({19.5f, -22});
    Frames(30);
    EXPECT_TRUE(GateClosed()) << "standing on it is not enough";
    Controls().SetButton(mobile ? "RPGConfirmTouch" : "RPGConfirmPC", true);
    Frames(1);
    Controls().SetButton(mobile ? "RPGConfirmTouch" : "RPGConfirmPC", false);
    Frames(2);  // the opener sees her at the next physics step
    EXPECT_FALSE(GateClosed());
    Walk({{20, -27}});
}

TEST_P(GrottoPuzzleTest, TheWayOutLeadsToTheMeadowAndTheCaveMouthThereBackIn) {
    auto walkThroughTheExit = [this](float vertical) {
        Controls().SetAxis("Vertical", vertical);
        Frames(40);
        Controls().SetAxis("Vertical", 0);
        Frames(90);  // the fade and the next scene
    };
    Walk({{20, -37}});
    walkThroughTheExit(-1);
    ASSERT_EQ(engine->ActiveScene(), "WindyMeadow") << Logged();
    EXPECT_NEAR(PlayerAt().x, 9.5f, 1e-3f);
    EXPECT_NEAR(PlayerAt().y, -6.5f, 1e-3f) << "below the cave mouth";
    walkThroughTheExit(1);
    ASSERT_EQ(engine->ActiveScene(), "LanternGrotto");
    EXPECT_NEAR(PlayerAt().x, 20, 1e-3f);
    EXPECT_NEAR(PlayerAt().y, -36.5f, 1e-3f) << "inside the way out";
}

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, GrottoPuzzleTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Touch" : "Keys";
                         });

}  // namespace rpg::test
