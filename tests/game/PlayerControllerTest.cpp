/*
 * Walks the player over an almost empty field and checks its speed, facing, interaction area,
 * bounds and uniqueness. A test plays the scene, sets the axes on the input layer of keys or
 * touch, lets some frames pass and then reads the rigid body, the animator and the player itself.
 * Axes stay as they were last pushed, and several tests run their rows in one scene so that a row
 * can check what the one before left behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Objects.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

const std::string kField = R"({"name": "Player Start", "position": [10, -10]})";

// Speeds come out of square roots and smoothed axes, so an exact comparison could fail on
// rounding.
bool Near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
}

std::string Text(Vec2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

class PlayerControllerTest : public WorldFixture {
  protected:
    // The frame after Play lets the scene start before a test reads the player.
    void PlayField(bool mobile = false) {
        Play("Field", mobile, {{"Field", Scene(kField)}});
        Frames(1);
    }
    // Holds the stick or the keys at (h, v) long enough for the smoothed touch axes to settle.
    void Push(bool mobile, Vec2 axes, int frames = 30) {
        // Touch controls write to the virtual layer and keys to the device layer. The value stays
        // until the next push, so letting go means pushing (0, 0).
        InputSystem::Layer& layer = mobile ? engine->Input().Virtual() : engine->Input().Devices();
        layer.SetAxis("Horizontal", axes.x);
        layer.SetAxis("Vertical", axes.y);
        Frames(frames);
    }
    static Vec2 Velocity() { return Player().rigidBody->Velocity(); }
    static Vec2 LastMove() {
        return {Player().animator->GetFloat("lastMoveX"), Player().animator->GetFloat("lastMoveY")};
    }
};

TEST_F(PlayerControllerTest, KeysWalkAtMoveSpeedInEveryDirectionAndTheStickRoundsEachAxis) {
    // The move speed is 4, so a normalised diagonal has about 2.83 on each axis, and its length is
    // again 4.
    const float diagonal = 4 / std::sqrt(2.0f);
    // Keys give a direction whose length is made 1, so half a press to the right still walks at 4.
    // Touch rounds each axis by itself: 0.6 becomes 1, 0.5 and 0.2 become 0, and a full diagonal
    // moves at about 5.66.
    const struct {
        bool mobile;
        Vec2 axes, velocity;
    } cases[] = {
        {false, {1, 1}, {diagonal, diagonal}},  // normalised: a diagonal is not faster
        {false, {0.5f, 0}, {4, 0}},
        {false, {-1, 0}, {-4, 0}},
        {false, {0, 0}, {0, 0}},
        {true, {1, 1}, {4, 4}},         // each axis on its own: the diagonal is faster
        {true, {0.5f, -0.5f}, {0, 0}},  // halves round to even
        {true, {0.6f, -0.6f}, {4, -4}},
        {true, {-0.6f, 0.2f}, {-4, 0}},
    };
    for (const auto& c : cases) {
        // The scene is played anew for each case because touch play is chosen when it starts.
        PlayField(c.mobile);
        Push(c.mobile, c.axes);
        EXPECT_TRUE(Near(Velocity(), c.velocity))
            << (c.mobile ? "touch " : "keys ") << Text(c.axes) << " moved at " << Text(Velocity());
        // The animator is given the velocity, not the raw axes.
        EXPECT_TRUE(
            Near({Player().animator->GetFloat("moveX"), Player().animator->GetFloat("moveY")},
                 c.velocity));
    }
}

TEST_F(PlayerControllerTest, NothingMovesThePlayerWhileItMayNotMove) {
    PlayField();
    Game().dialogActive = true;
    Push(false, {1, 0});
    EXPECT_TRUE(Near(Velocity(), {0, 0}));
    // The direction (0, -1) is the one a new player starts with.
    EXPECT_TRUE(Near(LastMove(), {0, -1})) << "nor turns it";
}

TEST_F(PlayerControllerTest, TheLastMoveChangesOnlyWhileAnAxisIsFullyPressed) {
    // The rows depend on their order. An axis at 1 or -1 stores both axes as they are, so (-1,
    // 0.3) is kept whole, while 0.9 is not enough and the previous row's (0.2, 1) stays.
    const struct {
        bool mobile;
        Vec2 axes, lastMove;
        bool up, down, left, right;
    } steps[] = {
        {false, {0.5f, 0.5f}, {0, -1}, false, true, false, false},   // starts facing down
        {false, {-1, 0.3f}, {-1, 0.3f}, false, false, true, false},  // left wins over up
        {false, {0, 0}, {-1, 0.3f}, false, false, true, false},      // released: kept
        {false, {0.2f, 1}, {0.2f, 1}, false, false, false, true},    // right wins over up
        {false, {0, 0.9f}, {0.2f, 1}, false, false, false, true},
    };
    PlayField();
    for (const auto& s : steps) {
        Push(s.mobile, s.axes, 2);
        EXPECT_TRUE(Near(LastMove(), s.lastMove)) << Text(s.axes) << " left " << Text(LastMove());
        EXPECT_EQ(Player().facingUp, s.up) << Text(s.axes);
        EXPECT_EQ(Player().facingDown, s.down) << Text(s.axes);
        EXPECT_EQ(Player().facingLeft, s.left) << Text(s.axes);
        EXPECT_EQ(Player().facingRight, s.right) << Text(s.axes);
    }

    PlayField(true);
    // On touch 0.6 rounds up to full speed, but the stored direction looks at the axis before
    // rounding, so it doesn't change.
    Push(true, {0.6f, 0});
    EXPECT_TRUE(Near(LastMove(), {0, -1})) << "a stick short of its rim moves without turning";
    Push(true, {0, 1});
    EXPECT_TRUE(Near(LastMove(), {0, 1}));
}

TEST_F(PlayerControllerTest, TheInteractionAreaStaysInFrontOfTheWalk) {
    // Positions are relative to the player. The last row must follow the diagonal one, as it
    // expects the area to remain on the right.
    const struct {
        Vec2 axes;
        Vec3 area;
    } steps[] = {
        {{1, 0}, {0.9f, -0.5f, 0}}, {{-1, 0}, {-0.9f, -0.5f, 0}}, {{0, 1}, {0, 0.5f, 0}},
        {{0, -1}, {0, -1.5f, 0}},   {{1, 1}, {0.9f, -0.5f, 0}},  // sideways wins
        {{0, 0}, {0.9f, -0.5f, 0}},                              // standing still keeps it
    };
    PlayField();
    for (const auto& s : steps) {
        Push(false, s.axes, 3);
        EXPECT_EQ(Player().interactionCollider->LocalPosition(), s.area) << Text(s.axes);
    }
}

TEST_F(PlayerControllerTest, ThePlayerStaysInsideItsBounds) {
    PlayField();
    // The limits are drawn in by 0.5 on x and by 1 on y, which makes 0 to 30 into 0.5 to 29.5 and
    // -20 to 0 into -19 to -1.
    Player().SetBounds({0, -20, 0}, {30, 0, 0});
    EXPECT_EQ(Player().boundary1, (Vec3{0.5f, -19, 0}));
    EXPECT_EQ(Player().boundary2, (Vec3{29.5f, -1, 0}));
    // Each axis is limited by itself and z is left alone: (-5, 5, 2) comes back as (0.5, -1, 2).
    const struct {
        Vec3 at, kept;
    } cases[] = {
        {{-5, 5, 2}, {0.5f, -1, 2}},
        {{40, -30, 0}, {29.5f, -19, 0}},
        {{12, -7, 0}, {12, -7, 0}},
    };
    for (const auto& c : cases) {
        Player().Owner().SetPosition(c.at);
        Frames(1);
        EXPECT_EQ(Player().Owner().Position(), c.kept);
    }
    // The last case left the player at x = 12, so the edge is 11.5 units away, about 2.9 seconds
    // at speed 4; hence the many frames.
    Push(false, {-1, 0}, 240);
    EXPECT_EQ(Player().Owner().Position().x, 0.5f) << "walking into the edge stops at it";
}

TEST_F(PlayerControllerTest, ASecondPlayerRemovesItself) {
    PlayField();
    PlayerController* first = &Player();
    // The first player exists already, so this copy of the template has to give way during the
    // next frame and leave the instance untouched.
    Objects::Create(*Objects::Template("Player"), {});
    Frames(1);
    EXPECT_EQ(PlayerController::instance.Get(), first);
    EXPECT_EQ(Objects::FindAll<PlayerController>(), std::vector<PlayerController*>{first});
}

}  // namespace rpg::test
