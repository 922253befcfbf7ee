#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/PhysicsFixture.h"

namespace rpg::test {

namespace {

const std::string kPlayer = R"({"name": "Player", "components": [
    {"class": "PhysicsBody", "freezeRotation": true}, {"class": "CircleArea", "radius": 0.4}]})";

}  // namespace

class PhysicsBodyTest : public PhysicsFixture {};

TEST_F(PhysicsBodyTest, FrozenAxesHoldAgainstVelocity) {
    struct Freeze {
        bool x, y;
        Vec2 moved;
    };
    const Freeze cases[] = {{false, false, {0.2f, 0.2f}},
                            {true, false, {0, 0.2f}},
                            {false, true, {0.2f, 0}},
                            {true, true, {0, 0}}};
    for (const Freeze& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", y " << c.y);
        Restart(Scene(R"({"name": "Box", "components": [{"class": "PhysicsBody",
            "freezePositionX": )" +
                      std::string(c.x ? "true" : "false") + R"(, "freezePositionY": )" +
                      (c.y ? "true" : "false") + R"(}, {"class": "BoxArea"}]})"));
        Body("Box").SetVelocity({1, 1});
        Steps(10);
        EXPECT_NEAR(Get("Box").Position().x, c.moved.x, 1e-4f);
        EXPECT_NEAR(Get("Box").Position().y, c.moved.y, 1e-4f);
        EXPECT_EQ(Body("Box").Velocity(), c.moved * 5.0f) << "a frozen axis has no velocity";
    }
}

TEST_F(PhysicsBodyTest, FrozenRotationKeepsAnOffCentreHitFromTurningTheBody) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        Restart(Scene(R"({"name": "Box", "components": [{"class": "PhysicsBody",
            "freezeRotation": )" +
                      std::string(frozen ? "true" : "false") +
                      R"(}, {"class": "BoxArea"}]},
            {"name": "Corner", "position": [2, 0.8], "components": [{"class": "BoxArea"}]})"));
        for (int step = 0; step < 20; ++step) {
            Body("Box").SetVelocity({5, 0});
            Steps(1);
        }
        if (frozen) {
            EXPECT_EQ(Get("Box").Rotation(), 0);
        } else {
            EXPECT_GT(std::abs(Get("Box").Rotation()), 1) << "a hit above the centre turns it";
        }
    }
}

TEST_F(PhysicsBodyTest, AFrozenCrateFreedOnOneAxisAtRunTimeMovesOnlyAlongIt) {
    StartWith(Scene(kPlayer + R"(, {"name": "Crate", "position": [1.5, 0], "components": [
        {"class": "PhysicsBody", "freezePositionX": true, "freezePositionY": true,
         "freezeRotation": true}, {"class": "BoxArea"}]})"));
    auto push = [&](Vec2 velocity, int steps) {
        for (int step = 0; step < steps; ++step) {
            Body("Player").SetVelocity(velocity);
            Steps(1);
        }
    };
    push({3, 0}, 20);
    EXPECT_EQ(Get("Crate").Position(), Vec3(1.5f, 0)) << "fully frozen, it does not give way";
    EXPECT_NEAR(Get("Player").Position().x, 1.5f - 0.5f - 0.4f, 0.02f);
    Body("Crate").SetFreezePositionX(false);
    push({3, 0}, 20);
    EXPECT_GT(Get("Crate").Position().x, 2.5f);
    push({3, 2}, 20);
    EXPECT_EQ(Get("Crate").Position().y, 0) << "still frozen on y";
    EXPECT_EQ(Get("Crate").Rotation(), 0);
}

TEST_F(PhysicsBodyTest, PositionsSetByCodeMoveBodiesAtTheNextStep) {
    StartWith(Scene(kPlayer + R"(, {"name": "Room", "children": [
        {"name": "Wall", "position": [3, 0], "components": [{"class": "BoxArea"}]}]})"));
    SceneObject& player = Get("Player");
    Body("Player").SetVelocity({1, 0});
    Steps(5);
    player.SetPosition({0, 10, 2});
    Steps(1);
    EXPECT_NEAR(player.Position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(player.Position().y, 10, 1e-5f);
    EXPECT_EQ(player.Position().z, 2) << "physics keeps the depth";
    EXPECT_EQ(Body("Player").Velocity(), Vec2(1, 0)) << "a move by code keeps the velocity";
    Get("Room").SetPosition({0, 10});  // carries its wall into the player's way
    for (int step = 0; step < 60; ++step) {
        Body("Player").SetVelocity({5, 0});
        Steps(1);
    }
    EXPECT_NEAR(player.Position().x, 3 - 0.5f - 0.4f, 0.02f);
}

TEST_F(PhysicsBodyTest, AWallGivenAMovedParentByCodeMovesAtTheNextStep) {
    StartWith(Scene(kPlayer + R"(, {"name": "Wall", "position": [3, 0],
        "components": [{"class": "BoxArea"}]}, {"name": "Room", "position": [0, 10]})"));
    SceneObject& player = Get("Player");
    player.SetPosition({0, 10});
    Steps(1);
    Get("Wall").SetParent(&Get("Room"), false);  // its local place now counts from the room
    for (int step = 0; step < 60; ++step) {
        Body("Player").SetVelocity({5, 0});
        Steps(1);
    }
    EXPECT_NEAR(player.Position().x, 3 - 0.5f - 0.4f, 0.02f) << "the wall stands in the way";
    Get("Room").SetLocalScale({1, 3, 1});  // the wall grows, still at the player's height
    Get("Room").SetPosition({-4, 10});     // and the wall goes behind the player
    for (int step = 0; step < 60; ++step) {
        Body("Player").SetVelocity({-5, 0});
        Steps(1);
    }
    EXPECT_NEAR(player.Position().x, -1 + 0.5f + 0.4f, 0.02f) << "and stops it there";
}

TEST_F(PhysicsBodyTest, BodiesAndAreasAddedByCodeTakeTheirFieldsAtTheNextStep) {
    Engine& e = Start();
    SceneObject* platform = e.CreateObject("Platform");
    PhysicsBody* moving = platform->AddComponent<PhysicsBody>();
    moving->bodyType = BodyType::Kinematic;
    platform->AddComponent<BoxArea>()->size = {6, 0.5f};
    moving->SetVelocity({1, 0});
    SceneObject* ball = e.CreateObject("Ball");
    ball->SetPosition({0, 5});
    ball->AddComponent<CircleArea>();
    Steps(10);
    EXPECT_NEAR(platform->Position().x, 0.2f, 1e-5f);
    EXPECT_EQ(ball->Position(), Vec3(0, 5)) << "an area alone is static";

    PhysicsBody* falling = ball->AddComponent<PhysicsBody>();  // the ball's area joins it
    falling->SetVelocity({0, -5});
    Steps(50);
    EXPECT_NEAR(ball->Position().y, 0.25f + 0.5f, 0.02f) << "the ball lands on the platform";
    float x = platform->Position().x;
    moving->SetBodyType(BodyType::Static);
    Steps(5);
    EXPECT_EQ(platform->Position().x, x) << "a static body stays put";
}

// Taking bodies out and putting one back between two steps, as a scene change or a switch does:
// the others go on, and a body switched on again has its areas back, its child's too.
TEST_F(PhysicsBodyTest, BodiesTakenOutBetweenStepsLeaveTheOthersAsTheyWere) {
    auto crate = [](const std::string& name, int y) {
        return R"({"name": ")" + name + R"(", "position": [0, )" + std::to_string(y) +
               R"(], "components": [{"class": "PhysicsBody", "freezeRotation": true},
               {"class": "BoxArea"}], "children": [{"name": "Lid", "position": [0, 1],
               "components": [{"class": "CircleArea", "radius": 0.3}]}]})";
    };
    StartWith(Scene(crate("A", 0) + ", " + crate("B", 5) + ", " + crate("C", 10) +
                    R"(, {"name": "Wall", "position": [3, 6.2],
                    "components": [{"class": "BoxArea", "size": [1, 0.5]}]})"));
    for (const char* name : {"A", "B", "C"})
        Body(name).SetVelocity({1, 0});
    Steps(1);
    Body("A").SetEnabled(false);
    Body("B").SetEnabled(false);
    Body("A").SetEnabled(true);  // back before the next step
    SceneObject* added = engine->CreateObject("D");
    added->SetPosition({0, 15});
    added->AddComponent<PhysicsBody>()->SetVelocity({1, 0});
    added->AddComponent<BoxArea>();
    Steps(50);
    EXPECT_NEAR(Get("A").Position().x, 1.02f, 1e-4f) << "switched off and on, it keeps going";
    EXPECT_NEAR(Get("B").Position().x, 0.02f, 1e-4f) << "switched off, it stays";
    EXPECT_NEAR(Get("C").Position().x, 1.02f, 1e-4f);
    EXPECT_NEAR(added->Position().x, 1.0f, 1e-4f);

    Body("B").SetEnabled(true);
    for (int step = 0; step < 60; ++step) {
        Body("B").SetVelocity({5, 0});
        Steps(1);
    }
    EXPECT_NEAR(Get("B").Position().x, 3 - 0.5f - 0.3f, 0.02f) << "its child's area hits the wall";
}

TEST_F(PhysicsBodyTest, MassDecidesHowAPushIsShared) {
    for (float mass : {1.0f, 3.0f}) {
        SCOPED_TRACE(mass);
        Restart(Scene(kPlayer + R"(, {"name": "Ball", "position": [1.5, 0], "components": [
            {"class": "PhysicsBody", "freezeRotation": true, "mass": )" +
                      std::to_string(mass) + R"(}, {"class": "CircleArea", "radius": 0.4}]})"));
        Body("Player").SetVelocity({2, 0});
        Steps(40);
        // Nothing bounces, so both go on together with the momentum of the player.
        EXPECT_NEAR(Body("Ball").Velocity().x, 2 / (1 + mass), 0.02f);
    }
}

TEST_F(PhysicsBodyTest, LinearDampingSlowsABodyDown) {
    StartWith(Scene(R"({"name": "Puck", "components": [
        {"class": "PhysicsBody", "linearDamping": 1}, {"class": "CircleArea"}]})"));
    Body("Puck").SetVelocity({2, 0});
    Steps(50);
    EXPECT_NEAR(Body("Puck").Velocity().x, 2 * std::pow(1 / 1.02f, 50), 1e-3f);
}

TEST_F(PhysicsBodyTest, BadValuesAreReportedOnceAndLeftOut) {
    struct Bad {
        const char* what;
        std::string object;
        std::string expected;
    };
    auto a = [](const std::string& components, const std::string& scale = "[1, 1, 1]") {
        return R"({"name": "A", "scale": )" + scale + R"(, "components": [)" + components + "]}";
    };
    const Bad cases[] = {
        {"empty box", a(R"({"class": "BoxArea", "size": [0, 1]})"),
         "BoxArea on \"A\": its box needs a width and height above 0, got [0, 1]; it is left out"},
        {"negative radius", a(R"({"class": "CircleArea", "radius": -1})"),
         "CircleArea on \"A\": its circle needs a radius above 0, got -1"},
        {"one bad box of a list",
         a(R"({"class": "BoxListArea", "boxes": [[0, 0, 1, 1], [2, 0, -1, 1]]})"),
         "BoxListArea on \"A\": box 1 needs a width and height above 0, got [-1, 1]"},
        {"flattened object", a(R"({"class": "BoxArea"})", "[0, 1, 1]"),
         "its box needs a scale and place of its object that leave it a size, got scale [0, 1]"},
        {"no mass", a(R"({"class": "PhysicsBody", "mass": 0})"),
         "PhysicsBody on \"A\": mass must be a number above 0, got 0; it stays 1"},
        {"negative damping", a(R"({"class": "PhysicsBody", "linearDamping": -1})"),
         "linearDamping must be a number of 0 or more, got -1; it stays 0"},
        {"two bodies", a(R"({"class": "PhysicsBody"}, {"class": "PhysicsBody"})"),
         "\"A\" has more than one PhysicsBody; only the first one takes part"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Restart(Scene(c.object));
        Steps(5);
        EXPECT_TRUE(log.Contains(Log::Level::Error, c.expected)) << Faults();
        EXPECT_EQ(log.Count(Log::Level::Error), 1u) << Faults();
    }
}

TEST_F(PhysicsBodyTest, UnknownBodyTypesAndValuesThatAreNotNumbersAreRefused) {
    content.Write("scenes/Flying.json", Scene(R"({"name": "A", "components": [
        {"class": "PhysicsBody", "bodyType": "Flying"}]})"));
    Start();
    EXPECT_FALSE(engine->LoadScene("Flying"));
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Flying.json: /objects/0/components/0/bodyType: expected body type "
                             "(one of Dynamic, Kinematic, Static), got string \"Flying\""))
        << Faults();

    log.Clear();
    Restart(Scene(kPlayer));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Body("Player").SetVelocity({nan, 0});
    EXPECT_TRUE(log.Contains(Log::Level::Error, "a velocity must be finite numbers"));
    Body("Player").SetVelocity({1, 0});
    Steps(1);
    Get("Player").SetPosition({nan, 0});
    Steps(5);
    EXPECT_EQ(log.Count(Log::Level::Error), 2u) << Faults();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "its body stays where it was"));
    Get("Player").SetPosition({4, 0});
    Steps(1);
    EXPECT_NEAR(Get("Player").Position().x, 4.02f, 1e-5f) << "a good position is taken again";
}

}  // namespace rpg::test
