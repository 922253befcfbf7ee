#include <gtest/gtest.h>

#include <string>

#include "Scripts/world/Block.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

std::string Text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// A crate at (5, -5) and `depth`, far from the player at the origin; `block` adds fields to its
// Block.
std::string CrateScene(const std::string& block, bool withBox, float depth) {
    return WorldFixture::Scene(R"({"name": "Player Start"},
        {"name": "Crate", "position": [5, -5, )" +
                               std::to_string(depth) + R"(], "components": [)" +
                               std::string(withBox ? R"({"class": "BoxArea"}, )" : "") +
                               R"({"class": "SpriteRenderer"},
          {"class": "Block")" + (block.empty() ? "" : ", " + block) +
                               "}]}");
}

}  // namespace

// The crate hears contacts as the physics would deliver them, from a stand-in for the player
// (tag "Player"), a rock (any other body) and the player's facing area (a trigger).
class BlockTest : public WorldFixture {
  protected:
    void PlayCrate(const std::string& block, bool withBox = true, float depth = 0) {
        Play("Crate", false, {{"Crate", CrateScene(block, withBox, depth)}});
        Frames(1);
        pusher = engine->CreateObject("Pusher");
        pusher->SetTag("Player");
        rock = engine->CreateObject("Rock");
        facing = engine->CreateObject("Facing");
        facing->SetTag("Player");
    }
    static Block& Crate() { return *Objects::Find("Crate")->GetComponent<Block>(); }

    void Touch() { Crate().OnContactEnter(Contact{*pusher, false, {}}); }
    void Leave() { Crate().OnContactExit(Contact{*pusher, false, {}}); }
    void Push(Vec2 velocity, int steps = 1) {
        for (int i = 0; i < steps; ++i)
            Crate().OnContactStay(Contact{*pusher, false, velocity});
    }
    // Runs one event of a story: E touch, P push left, S the player still against the crate,
    // R a still rock, M a moving rock, T the still facing trigger, X the player leaving.
    void Happen(char event) {
        switch (event) {
            case 'E':
                return Touch();
            case 'P':
                return Push({-4, 0});
            case 'S':
                return Push({0, 0});
            case 'R':
                return Crate().OnContactStay(Contact{*rock, false, {}});
            case 'M':
                return Crate().OnContactStay(Contact{*rock, false, {1, 0}});
            case 'T':
                return Crate().OnContactStay(Contact{*facing, true, {}});
            case 'X':
                return Leave();
        }
        ADD_FAILURE() << "unknown event " << event;
    }
    // Frames until the slide is over, at most two seconds.
    void UntilAtRest() {
        for (int i = 0; i < 120 && Crate().startMoving; ++i)
            Frames(1);
    }

    SceneObject* pusher = nullptr;
    SceneObject* rock = nullptr;
    SceneObject* facing = nullptr;
};

TEST_F(BlockTest, EachDirectionSlidesOneTenthOnlyWhereItIsPushedAndADiagonalSlidesVertically) {
    const Vec2 none;
    const struct {
        const char* direction;
        Vec2 push, slide;
    } cases[] = {
        {"left", {-4, 0}, {-0.1f, 0}},
        {"left", {4, 0}, none},
        {"left", {0, 4}, none},
        {"left", {-4, 4}, {-0.1f, 0}},  // a one-direction block takes the part that points its way
        {"right", {4, 0}, {0.1f, 0}},
        {"right", {-4, 0}, none},
        {"up", {0, 4}, {0, 0.1f}},  // positive y pushes upwards
        {"up", {0, -4}, none},
        {"down", {0, -4}, {0, -0.1f}},
        {"left_right", {-4, 0}, {-0.1f, 0}},
        {"left_right", {4, 0}, {0.1f, 0}},
        {"left_right", {0, 4}, none},
        {"up_down", {0, 4}, {0, 0.1f}},
        {"up_down", {0, -4}, {0, -0.1f}},
        {"up_down", {4, 0}, none},
        {"left_right_up_down", {4, 0}, {0.1f, 0}},
        {"left_right_up_down", {0, -4}, {0, -0.1f}},
        {"left_right_up_down", {4, 4}, {0, 0.1f}},  // the vertical step overwrites the target
        {"left_right_up_down", {-4, -4}, {0, -0.1f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " pushed by (" + std::to_string(c.push.x) + ", " +
                     std::to_string(c.push.y) + ")");
        PlayCrate(R"("moveDirection": ")" + std::string(c.direction) + R"(", "waitTime": 0.05)",
                  true, 0.25f);
        Touch();
        Push(c.push, 3);
        bool slides = !(c.slide == none);
        ASSERT_EQ(Crate().startMoving, slides);
        if (!slides) continue;
        const Vec3 target{5 + c.slide.x, -5 + c.slide.y, 0};
        EXPECT_EQ(Crate().toLocation, target) << Text(Crate().toLocation);
        const PhysicsBody& body = *Crate().body;
        EXPECT_EQ(body.freezePositionX, c.slide.x == 0) << "only the sliding axis is freed";
        EXPECT_EQ(body.freezePositionY, c.slide.y == 0);
        EXPECT_TRUE(body.freezeRotation);
        UntilAtRest();
        EXPECT_EQ(Objects::Find("Crate")->Position(), target)
            << "lands exactly, at depth 0: " << Text(Objects::Find("Crate")->Position());
        EXPECT_EQ(Crate().startingLocation, target);
    }
}

TEST_F(BlockTest, TheCountRunsWhilePushedAndAnyBodyStandingStillRestartsIt) {
    // With waitTime 0.05 the third step of pushing takes the count below 0.
    const struct {
        const char* story;
        bool slides;
        bool moveable;
    } cases[] = {
        {"EPP", false, true},
        {"EPPP", true, true},
        {"EPPSPP", false, true},  // the player stood still: the count starts again
        {"EPPSPPP", true, true},
        {"EPPRPP", false, true},   // so does any other body standing still against it
        {"EPPMP", true, true},     // a moving one does not
        {"EPPTP", true, true},     // nor the still facing trigger: only solid contacts count
        {"EPPXEPP", false, true},  // a new touch starts a new count
        {"EPPXPPP", false, true},  // pushes after the player left are not timed
        {"PPPPP", false, true},    // nor pushes without a touch first
        {"EPPPPPP", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        PlayCrate(std::string(R"("waitTime": 0.05, "isMoveable": )") +
                  (c.moveable ? "true" : "false"));
        for (const char* event = c.story; *event; ++event)
            Happen(*event);
        EXPECT_EQ(Crate().startMoving, c.slides);
    }
}

TEST_F(BlockTest, ASlideSlowsThePlayerToOneAndEachFurtherSlideNeedsANewTouch) {
    PlayCrate("");  // the defaults: 0.75 s of pushing, 0.75 units a second
    ASSERT_EQ(Crate().playerMoveSpeed, 4) << "remembered on its first frame";
    Touch();
    Push({-4, 0}, 37);
    ASSERT_FALSE(Crate().startMoving) << "37 steps of 0.02 s are 0.74 s";
    Push({-4, 0});
    ASSERT_TRUE(Crate().startMoving);
    EXPECT_FALSE(Crate().isBeingInteractedWith);

    // 0.1 units at 0.75 a second take about 8 frames.
    Frames(7);
    EXPECT_EQ(Player().moveSpeed, 1);
    ASSERT_TRUE(Crate().startMoving);
    Touch();  // a sliding crate ignores new touches
    EXPECT_FALSE(Crate().isBeingInteractedWith);
    UntilAtRest();
    EXPECT_EQ(Player().moveSpeed, 4);
    EXPECT_EQ(Objects::Find("Crate")->Position(), (Vec3{4.9f, -5, 0}));

    Push({-4, 0}, 60);
    EXPECT_FALSE(Crate().startMoving) << "pushing on without a new touch";
    Touch();
    Push({-4, 0}, 38);
    ASSERT_TRUE(Crate().startMoving);
    UntilAtRest();
    EXPECT_EQ(Objects::Find("Crate")->Position(), (Vec3{4.9f - 0.1f, -5, 0}))
        << "each slide starts from where the last one ended";
}

TEST_F(BlockTest, ABlockWithoutABoxIsTintedRedAndStillGetsItsBody) {
    PlayCrate("", false);
    EXPECT_EQ(Objects::Find("Crate")->GetComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
    EXPECT_NE(Faults().find("[Block] \"Crate\" has no BoxArea"), std::string::npos) << Faults();
    const PhysicsBody* body = Crate().body;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, BodyType::Kinematic);
    EXPECT_EQ(Crate().currentTime, 0.75f);
}

// The real player against a crate just above it, at the frame rates of a desktop and of a slow
// phone: a slow frame runs two physics steps, and the second must still count as pushing. The
// player comes from another scene, as in the game, so that it was made before the crate.
class BlockPushTest : public WorldFixture {
  protected:
    void PlayAbove(const std::string& block) {
        Play("Before", false,
             {{"Before", Scene(R"({"name": "Player Start"})")},
              {"Crate", Scene(R"({"name": "Crate", "position": [0, 1.5], "components": [
                  {"class": "BoxArea"},
                  {"class": "Block", "moveDirection": "up", )" +
                              block + "}]}")}});
        Frames(1);
        ASSERT_TRUE(engine->LoadScene("Crate")) << Faults();
    }
    static Vec3 CrateAt() { return Objects::Find("Crate")->Position(); }
};

TEST_F(BlockPushTest, AHeldPushMovesTheCrateSteadilyAtAnyFrameRateAndStandingStillNever) {
    for (double frame : {1.0 / 60, 1.0 / 30}) {
        SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
        PlayAbove(R"("waitTime": 0.05, "moveSpeed": 3)");
        engine->Input().Devices().SetAxis("Vertical", 1);
        for (int i = 0; i < int(3 / frame); ++i)
            engine->RunFrame(frame);
        engine->Input().Devices().SetAxis("Vertical", 0);
        for (int i = 0; i < 10; ++i)
            engine->RunFrame(frame);
        // Walking up to it takes a third of a second; two tiles in the rest is a steady push,
        // where a push that stalls after a slide manages one or less.
        EXPECT_GT(CrateAt().y, 1.5f + 2) << Text(CrateAt());
        const Block& crate = *Objects::Find("Crate")->GetComponent<Block>();
        EXPECT_FALSE(crate.startMoving);
        EXPECT_EQ(crate.startingLocation, CrateAt()) << "at rest where its last slide ended";
        EXPECT_EQ(Player().moveSpeed, 4);

        Vec3 rest = CrateAt();
        for (int i = 0; i < int(2 / frame); ++i)
            engine->RunFrame(frame);
        EXPECT_EQ(CrateAt(), rest) << "the player stands still against it";
    }
}

}  // namespace rpg::test
