/*
 * Checks which contact callbacks two areas send each other, in what order and with what data,
 * while their objects cross, push, get switched off or are destroyed. Scenes are JSON text built
 * with Thing, which adds a ContactProbe to the object, and the fixture starts an engine on them.
 * Steps then runs frames of 0.02 s with one physics step each, so a body at speed 5 covers 0.1 a
 * step. The probes store what they hear and the tests compare it afterwards as a short story.
 * Where the listener itself may be gone by then, Witness writes to a journal instead.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Objects.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "tests/engine/PhysicsFixture.h"

namespace rpg::test {

namespace {

// Keeps names and tags as strings of its own, so a test can still read them after the other object
// has been destroyed, as happens with the coin.
struct Heard {
    char kind;  // '+' enter, '~' stay, '-' exit
    std::string other;
    std::string tag;
    bool trigger;
    Vec2 relativeVelocity;
    uint64_t frame;
};

// Entries stay in the order the callbacks came and nothing here clears them, so a story covers the
// whole life of the object. Tests with several cases start a new engine for each to get an empty
// list.
class ContactProbe : public Component {
  public:
    std::vector<Heard> heard;

    void OnContactEnter(const Contact& c) override { Note('+', c); }
    void OnContactStay(const Contact& c) override { Note('~', c); }
    void OnContactExit(const Contact& c) override { Note('-', c); }
    static void Describe(ClassBuilder<ContactProbe>&) {}

    // "+Gate ~Gate -Gate": each run of the same callback about the same object written once.
    std::string Story() const {
        // Heard as +Gate, ~Gate, ~Gate, ~Gate, -Gate, the result is "+Gate ~Gate -Gate". How long
        // a contact lasted is lost here; OnePerStep covers gaps and doubles.
        std::string story;
        for (size_t i = 0; i < heard.size(); ++i) {
            // Only the entry just before is compared. With two objects in contact the stays
            // alternate, so "~Player ~Hand ~Player ~Hand" is kept in full and shows two steps.
            if (i > 0 && heard[i].kind == heard[i - 1].kind && heard[i].other == heard[i - 1].other)
                continue;
            story += (story.empty() ? "" : " ") + std::string(1, heard[i].kind) + heard[i].other;
        }
        return story;
    }
    // Whether every callback about an object came one step after the one before it.
    bool OnePerStep() const {
        // The key is the object's name, so objects that one probe can hear need different names,
        // or their callbacks would be mixed up.
        std::map<std::string, uint64_t> last;
        for (const Heard& h : heard) {
            // try_emplace leaves an existing entry alone, so it->second is still the frame of the
            // previous callback. Frames 7, 8, 9 pass; 7, 9 (a step missed) and 7, 7 (told twice)
            // fail. An exit must also follow the last stay by one step.
            auto [it, first] = last.try_emplace(h.other, h.frame);
            if (!first && h.frame != it->second + 1) return false;
            it->second = h.frame;
        }
        return true;
    }

  private:
    // The frame is read inside the callback, which is what lets tests tell an exit sent in the
    // same frame from one sent a step later. The braces fill Heard by position, so their order
    // must match its fields.
    void Note(char kind, const Contact& c) {
        heard.push_back(
            {kind, c.other.Name(), c.OtherTag(), c.trigger, c.relativeVelocity, Time::Frame()});
    }
};

// Picks itself up when the player touches it.
class Pickup : public Component {
  public:
    void OnContactEnter(const Contact& c) override {
        // The object lives on until the end of the frame, so destroying the owner from inside its
        // own callback leaves it valid while the callback returns.
        if (c.OtherTag() == "Player") Objects::Destroy(&Owner());
    }
    static void Describe(ClassBuilder<Pickup>&) {}
};

// Writes exits and its own end into the shared journal, which outlives the objects.
class Witness : public Component {
  public:
    void OnContactExit(const Contact& c) override {
        // Exits and ends go into one list under the same owner name, so a test can compare their
        // order across objects, as in "Zone gone" before "Player -Zone".
        Recorder::Journal().push_back(Owner().Name() + " -" + c.other.Name());
    }
    void OnDestroy() override { Recorder::Journal().push_back(Owner().Name() + " gone"); }
    static void Describe(ClassBuilder<Witness>&) {}
};

const std::string kProbe = R"({"class": "ContactProbe"})";
// Without a bodyType the body is dynamic: it keeps the velocity it is given and is stopped by
// solid areas. Rotation is frozen so that a hit cannot turn it and swing its child objects around.
const std::string kDynamic = R"({"class": "PhysicsBody", "freezeRotation": true})";
const std::string kKinematic = R"({"class": "PhysicsBody", "bodyType": "Kinematic"})";
const std::string kStatic = R"({"class": "PhysicsBody", "bodyType": "Static"})";
// Radius 0.4 and the box's default half width of 0.5 make 0.9 the touching distance between
// centres. A ball moving right towards a box at x = 3 meets it at 2.1 and, if nothing stops it,
// leaves it at 3.9.
const std::string kBall = R"({"class": "CircleArea", "radius": 0.4})";
const std::string kBox = R"({"class": "BoxArea"})";
const std::string kTrigger = R"({"class": "BoxArea", "trigger": true})";

// An object record with a probe among its components.
std::string Thing(const std::string& name, Vec2 at, const std::string& components,
                  const std::string& children = "") {
    // Thing("Zone", {3, 0}, kBox) gives the name Zone, the tag ZoneTag and the components BoxArea
    // and ContactProbe. The components text must not be empty, as a comma and the probe follow it.
    // Names go in unescaped, so they must not hold quotes.
    std::string record = R"({"name": ")" + name + R"(", "tag": ")" + name +
                         R"(Tag", "position": [)" + std::to_string(at.x) + ", " +
                         std::to_string(at.y) + R"(], "components": [)" + components + ", " +
                         kProbe + "]";
    if (!children.empty()) record += R"(, "children": [)" + children + "]";
    return record + "}";
}

}  // namespace

// Scene records name these classes in their "class" fields, as kProbe does, so the names there
// must match the ones given here.
RPG_COMPONENT(ContactProbe);
RPG_COMPONENT(Pickup);
RPG_COMPONENT(Witness);

class PhysicsContactTest : public PhysicsFixture {
  public:
    // Goes through Get, which finds active objects only, and follows the component pointer
    // unchecked. The object must therefore be active and carry a probe; tests that switch objects
    // off take their references beforehand.
    ContactProbe& Probe(std::string_view name) { return *Get(name).GetComponent<ContactProbe>(); }
};

// Runs one crossing per pair of body types and expects the same story on both sides each time. The
// mover starts at 0, the target stands at 3, and 60 steps of 0.1 take the mover to 6, well clear
// of it.
TEST_F(PhysicsContactTest, TriggersReportEnterStayAndExitWhateverTheBodyTypes) {
    // Velocity sets the speed of the mover's own body once, while Code moves an object without a
    // body by changing its position before each step.
    enum class Motion { Velocity, Code, Carried };  // carried: a parent body moves the mover
    struct Crossing {
        const char* what;
        std::string mover, target;  // components
        Vec2 targetVelocity;
        Motion motion;
    };
    // The boxes are given as left, bottom, width, height and meet at x = 0.5, so at the target
    // they span 2.5 to 4.5. The ball leaves the first box while still inside the second, which
    // must not send an exit or a second enter.
    const std::string kTwoBoxes =
        R"({"class": "BoxListArea", "trigger": true,
            "boxes": [[-0.5, -0.5, 1, 1], [0.5, -0.5, 1, 1]]})";
    // The zero velocity doubles as the mark for a target that is left alone, which matters because
    // a bodiless target has no body to set a speed on.
    const Vec2 still;
    const Crossing cases[] = {
        {"dynamic body into a bodiless trigger", kDynamic + "," + kBall, kTrigger, still,
         Motion::Velocity},
        {"dynamic body into a trigger of a static body", kDynamic + "," + kBall,
         kStatic + "," + kTrigger, still, Motion::Velocity},
        {"dynamic body into a resting kinematic trigger", kDynamic + "," + kBall,
         kKinematic + "," + kTrigger, still, Motion::Velocity},
        {"dynamic body into a kinematic trigger coming its way",
         kDynamic + "," + kBall,
         kKinematic + "," + kTrigger,
         {-5, 0},
         Motion::Velocity},
        {"dynamic body across a trigger of two boxes side by side", kDynamic + "," + kBall,
         kTwoBoxes, still, Motion::Velocity},
        {"kinematic trigger over a resting dynamic body", kKinematic + "," + kTrigger,
         kDynamic + "," + kBall, still, Motion::Velocity},
        {"dynamic trigger into a static trigger", kDynamic + "," + kTrigger, kTrigger, still,
         Motion::Velocity},
        {"trigger child carried by a dynamic body", kTrigger, kTrigger, still, Motion::Carried},
        {"kinematic trigger into a static trigger", kKinematic + "," + kTrigger, kTrigger, still,
         Motion::Velocity},
        {"kinematic trigger into a kinematic trigger", kKinematic + "," + kTrigger,
         kKinematic + "," + kTrigger, still, Motion::Velocity},
        {"bodiless trigger moved by code into a static trigger", kTrigger, kTrigger, still,
         Motion::Code},
        {"kinematic solid into a static trigger", kKinematic + "," + kBox, kTrigger, still,
         Motion::Velocity},
        {"kinematic trigger into a static solid", kKinematic + "," + kTrigger, kBox, still,
         Motion::Velocity},
    };
    for (const Crossing& c : cases) {
        SCOPED_TRACE(c.what);
        std::string mover = Thing("Mover", {0, 0}, c.mover);
        // The mover becomes a child of an object that has the body, while the area and its probe
        // stay on the child. Body("Mover") below then finds the carrier's body through the
        // parents.
        if (c.motion == Motion::Carried) mover = Thing("Carrier", {0, 0}, kDynamic, mover);
        Restart(Scene(mover + "," + Thing("Target", {3, 0}, c.target)));
        if (c.motion != Motion::Code) Body("Mover").SetVelocity({5, 0});
        // A target coming at -5 closes the gap by 0.2 a step instead of 0.1, so the overlap is
        // shorter but still lasts several steps.
        if (c.targetVelocity != still) Body("Target").SetVelocity(c.targetVelocity);
        for (int step = 0; step < 60; ++step) {
            // Moves 0.1 a step, the same pace as a body at speed 5, so the crossing takes equally
            // long in every kind of motion.
            if (c.motion == Motion::Code)
                Get("Mover").SetPosition(Get("Mover").Position() + Vec3(0.1f, 0));
            Steps(1);
        }
        EXPECT_EQ(Probe("Mover").Story(), "+Target ~Target -Target");
        EXPECT_EQ(Probe("Target").Story(), "+Mover ~Mover -Mover");
        EXPECT_TRUE(Probe("Mover").OnePerStep() && Probe("Target").OnePerStep());
        for (const Heard& h : Probe("Mover").heard) {
            EXPECT_TRUE(h.trigger);
            EXPECT_EQ(h.relativeVelocity, Vec2()) << "triggers carry no velocity";
        }
        if (c.motion == Motion::Carried) {
            // The carrier has a probe too, so an event sent to the owner of the body rather than
            // the owner of the area would show up here.
            EXPECT_EQ(Probe("Carrier").Story(), "") << "the area's object hears, not the body's";
        }
    }
}

// The zone is moved right across the wall, from 0 to 6, so the areas do overlap on the way.
// Silence here shows that a bodiless trigger ignores a bodiless solid, although two bodiless
// triggers do hear each other in the test above.
TEST_F(PhysicsContactTest, StaticTriggersDoNotWatchStaticWalls) {
    StartWith(Scene(Thing("Zone", {0, 0}, kTrigger) + "," + Thing("Wall", {3, 0}, kBox)));
    for (int step = 0; step < 60; ++step) {
        Get("Zone").SetPosition(Get("Zone").Position() + Vec3(0.1f, 0));
        Steps(1);
    }
    EXPECT_EQ(Probe("Zone").Story(), "") << "neither of them can move by physics";
    EXPECT_EQ(Probe("Wall").Story(), "");
}

TEST_F(PhysicsContactTest, AChildTriggerMovedEveryFrameEntersAndLeavesWithoutFlickering) {
    // The hand reaches out to the right and back, as an interaction area follows the facing.
    StartWith(Scene(Thing("Player", {0, 0}, kDynamic + "," + kBall,
                          Thing("Hand", {0, 0}, R"({"class": "BoxArea", "trigger": true,
                                                    "size": [0.5, 0.5]})")) +
                    "," +
                    Thing("Npc", {5, 0}, kStatic + R"(, {"class": "BoxArea", "size": [0.8, 0.8]})",
                          Thing("Talk", {0, 0}, R"({"class": "BoxArea", "trigger": true,
                                                    "size": [2, 2]})"))));
    SceneObject& hand = Get("Hand");
    for (int step = 0; step <= 84; ++step) {
        // Reach grows to 4.2 at step 42 and shrinks back to 0 at step 84. The hand's right edge is
        // 0.25 further on and passes Talk's left edge at 4 from step 38 to step 46. At its peak of
        // 4.45 it still stops short of the NPC's solid box, which begins at 4.6.
        float reach = step <= 42 ? step * 0.1f : (84 - step) * 0.1f;
        hand.SetLocalPosition({reach, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(Probe("Hand").Story(), "+Talk ~Talk -Talk");
    EXPECT_EQ(Probe("Talk").Story(), "+Hand ~Hand -Hand");
    // The hand changes its place on the body every step, so a contact that was dropped and made
    // anew would show as a second callback in one frame or as a gap.
    EXPECT_TRUE(Probe("Hand").OnePerStep()) << "a rebuilt fixture is no new contact";
    EXPECT_EQ(Probe("Player").Story(), "");
    EXPECT_EQ(Probe("Npc").Story(), "");
    EXPECT_EQ(Get("Player").Position(), Vec3()) << "a trigger child does not push its body";
}

// Unhindered, 40 steps would carry the ball to 4; it has to stop at 2.1 in every case. In the tile
// case the three boxes form a wall from y = -1.5 to 1.5, and the ball at y = 0 meets the middle
// one.
TEST_F(PhysicsContactTest, SolidAreasStopADynamicBodyWhateverHoldsThem) {
    struct Wall {
        const char* what;
        std::string components;
    };
    const Wall cases[] = {
        {"bodiless box", kBox},
        {"static body", kStatic + "," + kBox},
        {"kinematic body", kKinematic + "," + kBox},
        {"merged tile boxes", R"({"class": "BoxListArea",
            "boxes": [[-0.5, -1.5, 1, 1], [-0.5, -0.5, 1, 1], [-0.5, 0.5, 1, 1]]})"},
    };
    for (const Wall& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(Scene(Thing("Mover", {0, 0}, kDynamic + "," + kBall) + "," +
                      Thing("Wall", {3, 0}, c.components)));
        for (int step = 0; step < 40; ++step) {
            // Set again before each step because the wall takes the speed away; this keeps the
            // ball pressing, so the story ends in a stay without an exit.
            Body("Mover").SetVelocity({5, 0});
            Steps(1);
        }
        EXPECT_NEAR(Get("Mover").Position().x, 3 - 0.5f - 0.4f, 0.02f);
        EXPECT_NEAR(Get("Mover").Position().y, 0, 1e-4f);
        EXPECT_EQ(Get("Wall").Position(), Vec3(3, 0)) << "walls are not pushed";
        EXPECT_EQ(Probe("Mover").Story(), "+Wall ~Wall");
        EXPECT_FALSE(Probe("Mover").heard.front().trigger);
    }
}

TEST_F(PhysicsContactTest, SolidContactsCarryTheVelocityOfTheOtherBodyRelativeToThisOne) {
    struct Push {
        const char* what;
        Vec2 player, crate;  // velocities, set every step
        Vec2 crateAt;
        // Player minus crate: a resting player and a crate at -2 give 0 - (-2) = 2. The player
        // hears the same value negated.
        Vec2 heardByCrate;  // the player's velocity relative to the crate
    };
    const Push cases[] = {
        {"player pushes right", {4, 0}, {}, {2, 0}, {4, 0}},
        {"player pushes down", {0, -3}, {}, {0, -2}, {0, -3}},
        {"crate runs into a resting player", {}, {-2, 0}, {2, 0}, {2, 0}},
    };
    for (const Push& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(Scene(Thing("Player", {0, 0}, kDynamic + "," + kBall) + "," +
                      Thing("Crate", c.crateAt, kKinematic + "," + kBox)));
        // The centres start 2 apart and touch at 0.9, which leaves 1.1 to cover. The slowest case
        // moves 0.04 a step and needs about 28 of the 30 steps, just enough for an enter and a
        // stay; a lower speed needs more steps.
        for (int step = 0; step < 30; ++step) {
            Body("Player").SetVelocity(c.player);
            Body("Crate").SetVelocity(c.crate);
            Steps(1);
        }
        const auto& crateHeard = Probe("Crate").heard;
        const auto& playerHeard = Probe("Player").heard;
        ASSERT_GE(crateHeard.size(), 2u);
        ASSERT_GE(playerHeard.size(), 2u);
        EXPECT_EQ(crateHeard[0].kind, '+');
        EXPECT_FALSE(crateHeard[0].trigger);
        // Looks at the enter and at the last stay, as pushing must not wear the reported velocity
        // down. The crate's index is used for both lists, which works because both sides are told
        // of a contact in the same step.
        for (size_t i : {size_t(0), crateHeard.size() - 1}) {
            EXPECT_EQ(crateHeard[i].relativeVelocity, c.heardByCrate) << i;
            EXPECT_EQ(playerHeard[i].relativeVelocity, Vec2() - c.heardByCrate) << i;
        }
    }
}

TEST_F(PhysicsContactTest, APickupDestroyedInItsCallbackStillSendsItsExit) {
    // Written out by hand because Thing would tag the player PlayerTag, while Pickup reacts to the
    // tag Player only.
    StartWith(Scene(R"({"name": "Player", "tag": "Player", "components": [)" + kDynamic + "," +
                    kBall + "," + kProbe + "]}," +
                    Thing("Coin", {2, 0}, kTrigger + R"(, {"class": "Pickup"})")));
    // The Ref turns false once its object is destroyed, where a plain reference would dangle.
    Ref<SceneObject> coin = &Get("Coin");
    Body("Player").SetVelocity({5, 0});
    Steps(30);
    EXPECT_FALSE(coin) << "destroyed at the end of the frame of its enter";
    const auto& heard = Probe("Player").heard;
    // No stay in between: the ball touches the coin after about 11 steps, and the coin is gone
    // before the next one.
    EXPECT_EQ(Probe("Player").Story(), "+Coin -Coin");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].tag, "CoinTag");
    EXPECT_EQ(heard[1].frame, heard[0].frame) << "the exit goes out as the coin goes";
}

TEST_F(PhysicsContactTest, AnObjectDestroyedInsideATriggerTellsTheOtherSide) {
    StartWith(
        Scene(Thing("Player", {0, 0}, kDynamic + "," + kBall, Thing("Hand", {0.5f, 0}, kTrigger)) +
              "," + Thing("Zone", {0, 0}, R"({"class": "BoxArea", "trigger": true,
                                                    "size": [4, 4]})")));
    Steps(2);
    Objects::Destroy(&Get("Player"));  // at the end of the next frame, after its step
    Steps(3);
    // The first frame enters and the second stays. The third stays once more, since the destroy
    // waits for its end, and then sends the exits. The child goes with its parent and sends an
    // exit of its own.
    EXPECT_EQ(Probe("Zone").Story(), "+Player +Hand ~Player ~Hand ~Player ~Hand -Player -Hand");
    EXPECT_EQ(engine->Find("Hand"), nullptr);
}

TEST_F(PhysicsContactTest, ASceneChangeTellsWhatStaysAndNothingToWhatGoes) {
    const std::string kWitness = R"(, {"class": "Witness"})";
    content.Write("scenes/Next.json", Scene(""));
    StartWith(Scene(Thing("Player", {0, 0}, kDynamic + "," + kBall + kWitness) + "," +
                    Thing("Zone", {0, 0},
                          R"({"class": "BoxArea", "trigger": true,
                                              "size": [2, 2]})" +
                              kWitness) +
                    "," + Thing("Npc", {0.5f, 0}, kTrigger + kWitness)));
    // Only the player survives the load, so it is the one object left to hear exits.
    Get("Player").KeepAcrossScenes();
    Steps(2);
    // Drops what was written before the scene change, so the comparison covers the change alone.
    Journal().clear();
    ASSERT_TRUE(engine->LoadScene("Next"));
    // The zone and the NPC touched each other too, but neither hears of it after its end.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Zone gone", "Npc gone", "Player -Zone", "Player -Npc"}));
}

TEST_F(PhysicsContactTest, SwitchingAnObjectOffSendsExitsBothWaysAndOnAgainEnters) {
    struct Switch {
        const char* what;
        void (*set)(SceneObject& group, SceneObject& zone, bool on);
    };
    const Switch cases[] = {
        {"zone deactivated", [](SceneObject&, SceneObject& zone, bool on) { zone.SetActive(on); }},
        {"zone area disabled", [](SceneObject&, SceneObject& zone,
                                  bool on) { zone.GetComponent<BoxArea>()->SetEnabled(on); }},
        {"player's parent deactivated",
         [](SceneObject& group, SceneObject&, bool on) { group.SetActive(on); }},
        {"player body disabled",
         [](SceneObject& group, SceneObject&, bool on) {
             group.Children()[0]->GetComponent<PhysicsBody>()->SetEnabled(on);
         }},
    };
    // Two steps give an enter and a stay, two steps switched off give the exit, and two more start
    // again with an enter. The probes keep their lists while their object is inactive, so one
    // story spans all three phases.
    for (const Switch& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(Scene(R"({"name": "Group", "children": [)" +
                      Thing("Player", {0, 0}, kDynamic + "," + kBall) + "]}," +
                      Thing("Zone", {0, 0}, R"({"class": "BoxArea", "trigger": true,
                                                "size": [2, 2]})")));
        // Found before switching: finding sees active objects only.
        SceneObject& group = Get("Group");
        SceneObject& zoneObject = Get("Zone");
        ContactProbe& player = Probe("Player");
        ContactProbe& zone = Probe("Zone");
        Steps(2);
        c.set(group, zoneObject, false);
        Steps(2);
        EXPECT_EQ(player.Story(), "+Zone ~Zone -Zone");
        EXPECT_EQ(zone.Story(), "+Player ~Player -Player");
        c.set(group, zoneObject, true);
        Steps(2);
        EXPECT_EQ(player.Story(), "+Zone ~Zone -Zone +Zone ~Zone");
        EXPECT_EQ(zone.Story(), "+Player ~Player -Player +Player ~Player");
    }
}

// The ball is stopped at 2.1, runs 20 steps of 0.1 to about 4.1 while the wall is off, and on its
// way back is stopped at 3.9 by the wall that has returned.
TEST_F(PhysicsContactTest, ADeactivatedWallLetsBodiesThroughUntilItIsBack) {
    StartWith(
        Scene(Thing("Mover", {0, 0}, kDynamic + "," + kBall) + "," + Thing("Wall", {3, 0}, kBox)));
    SceneObject& wall = Get("Wall");
    Body("Mover").SetVelocity({5, 0});
    Steps(30);
    EXPECT_LT(Get("Mover").Position().x, 2.2f);
    wall.SetActive(false);
    // The wall took the speed away, so it has to be given again.
    Body("Mover").SetVelocity({5, 0});
    Steps(20);
    EXPECT_GT(Get("Mover").Position().x, 4.0f);
    Body("Mover").SetVelocity({-5, 0});
    wall.SetActive(true);
    Steps(20);
    EXPECT_NEAR(Get("Mover").Position().x, 3 + 0.5f + 0.4f, 0.02f) << "stopped on the far side";
}

}  // namespace rpg::test
