/*
 * Checks when a Switch opens its door, by entry or by the confirm press, and who counts as
 * standing on it. PlaySwitch loads the scene with the door inactive, StandAt moves the player and
 * lets physics notice, and DoorOpen reads the result. What tells the cases apart is whether a body
 * rests on the switch or only the player's facing area reaches it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/story/DialogManager.h"
#include "platform/Objects.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// A switch at (3, 0) that opens the "Door"; the player's body is half a unit below its middle.
std::string SwitchScene(bool onEnter) {
    // The flag is spliced in as a bare JSON true or false. The crate and the rock wait at x = 8,
    // clear of the switch, until a test moves them; only the crate has a Block.
    return WorldFixture::Scene(std::string(R"({"name": "Player Start"},
        {"name": "Dialog", "components": [{"class": "DialogManager"}]},
        {"name": "Door", "active": false},
        {"name": "Crate", "position": [8, 0], "components": [
          {"class": "BoxArea"}, {"class": "Block"}]},
        {"name": "Rock", "position": [8, 3], "components": [
          {"class": "PhysicsBody", "bodyType": "Kinematic"}, {"class": "BoxArea"}]},
        {"name": "Switch", "position": [3, 0], "components": [
          {"class": "BoxArea", "trigger": true},
          {"class": "Switch", "targetObject": "Door", "onEnter": )") +
                               (onEnter ? "true" : "false") + "}]}");
}

// With the body half a unit lower, standing at y = 0.5 puts it at (3, 0), the middle of the
// switch.
constexpr Vec3 kOnTheSwitch{3, 0.5f, 0};
constexpr Vec3 kAway{0, 0, 0};
// Only the facing area, a unit wide about her middle, overlaps the switch.
constexpr Vec3 kFacingIt{3.9f, 0.5f, 0};

}  // namespace

class SwitchTest : public WorldFixture {
  protected:
    void PlaySwitch(bool onEnter) {
        Play("Switch", false, {{"Switch", SwitchScene(onEnter)}});
        Frames(2);
    }
    // Puts the player there and lets the physics see it.
    void StandAt(Vec3 where) {
        Player().Owner().SetPosition(where);
        // Setting the position alone reports no overlap; the switch learns of it only as frames
        // run.
        Frames(3);
    }
    // Relies on Find passing over inactive objects, since the door is in the scene from the start.
    static bool DoorOpen() { return Objects::Find("Door") != nullptr; }
};

TEST_F(SwitchTest, OnEnterSwitchesAtOnceAndOtherwiseTheConfirmPressOnTheSwitchDoes) {
    enum Press { None, Keys, Pad, Touch };
    const struct {
        const char* what;
        bool onEnter;
        Vec3 standing;
        Press press;
        bool opens;
    } cases[] = {
        {"stepping on", true, kOnTheSwitch, None, true},
        {"stepping on without onEnter", false, kOnTheSwitch, None, false},
        {"confirm on the switch", false, kOnTheSwitch, Keys, true},
        {"the pad's confirm", false, kOnTheSwitch, Pad, true},
        {"the touch confirm", false, kOnTheSwitch, Touch, true},
        {"confirm away from it", false, kAway, Keys, false},
        {"confirm facing it, not on it", false, kFacingIt, Keys, false},
        {"facing it with onEnter", true, kFacingIt, None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySwitch(c.onEnter);
        StandAt(c.standing);
        if (c.press == None) {
            EXPECT_EQ(DoorOpen(), c.opens);
            continue;
        }
        // Half a second of standing there without a press must not open the door, or the press
        // would prove nothing.
        Frames(30);
        EXPECT_FALSE(DoorOpen()) << "not before the press";
        // The touch button arrives through the virtual layer, keys and pad through the devices
        // layer.
        InputSystem::Layer& layer =
            c.press == Touch ? engine->Input().Virtual() : engine->Input().Devices();
        layer.SetButton(c.press == Pad     ? "RPGConfirmJoy"
                        : c.press == Touch ? "RPGConfirmTouch"
                                           : "RPGConfirmPC",
                        true);
        Frames(1);
        EXPECT_EQ(DoorOpen(), c.opens);
    }
}

TEST_F(SwitchTest, StepsOnTheSwitchLetTheStartersTalkAgainAndItNeverSwitchesBack) {
    PlaySwitch(true);
    DialogManager& dialog = *DialogManager::instance;
    // Set by hand, so that finding it false later shows that the switch cleared it.
    dialog.dontOpenDialogAgain = true;
    // At x = 3.9 the facing area spans 3.4 to 4.4 and touches the switch, while the body does not.
    StandAt(kFacingIt);
    EXPECT_TRUE(dialog.dontOpenDialogAgain) << "only the player's body counts";
    StandAt(kOnTheSwitch);
    EXPECT_FALSE(dialog.dontOpenDialogAgain);
    ASSERT_TRUE(DoorOpen());

    StandAt(kAway);
    EXPECT_TRUE(DoorOpen()) << "leaving the switch leaves the door open";
    // Closes the door from outside; a switch that acted on more than the step onto it would open
    // it again within the ten frames.
    Objects::Find("Door")->SetActive(false);
    Frames(10);
    EXPECT_FALSE(DoorOpen()) << "and what closes it later stays closed while nobody is on it";
}

TEST_F(SwitchTest, ACratePushedOntoItStandsOnItAsThePlayerWouldAndOtherBodiesDoNot) {
    for (const char* thing : {"Rock", "Crate"}) {
        SCOPED_TRACE(thing);
        PlaySwitch(true);
        // Placed straight on the switch's middle instead of being pushed. The rock has a physics
        // body too, but without a Block it must not count.
        Objects::Find(thing)->SetPosition({3, 0, 0});
        Frames(3);
        EXPECT_EQ(DoorOpen(), std::string(thing) == "Crate");
    }
}

}  // namespace rpg::test
