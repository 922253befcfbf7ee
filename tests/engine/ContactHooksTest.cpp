/*
 * Sends two bodies through a trigger zone and reads from a Recorder which hook ran last: 0 for
 * neither, 1 for enter, 2 for exit.
 */
#include <gtest/gtest.h>

#include "tests/engine/PhysicsFixture.h"

namespace rpg::test {

class ContactHooksTest : public PhysicsFixture {};

TEST_F(ContactHooksTest, RunsItsHooksForObjectsWithItsTagComingAndGoing) {
    StartWith(Scene(R"(
        {"name": "Zone", "components": [
            {"class": "BoxArea", "size": [2, 2], "trigger": true},
            {"class": "ContactHooks", "tag": "Player",
             "onEnter": [{"target": "Zone", "component": "Recorder", "operation": "SetNumber",
                          "argument": 1}],
             "onExit": [{"target": "Zone", "component": "Recorder", "operation": "SetNumber",
                         "argument": 2}]},
            {"class": "Recorder"}]},
        {"name": "Hero", "tag": "Player", "position": [-3, 0],
         "components": [{"class": "PhysicsBody"}, {"class": "BoxArea", "size": [0.5, 0.5]}]},
        {"name": "Crow", "tag": "Bird", "position": [0, 3],
         "components": [{"class": "PhysicsBody"}, {"class": "BoxArea", "size": [0.5, 0.5]}]})"));
    auto& zone = *Get("Zone").GetComponent<Recorder>();
    Body("Crow").SetVelocity({0, -10});  // flies through: not its tag
    // The crow goes first, while the number is still 0; after the hero's visit a hook run by the
    // crow could go unnoticed.
    Steps(30);
    EXPECT_EQ(zone.number, 0);
    Body("Hero").SetVelocity({10, 0});
    Steps(15);
    // Stopping the hero inside the zone separates the two events: 1 shows that enter has run and
    // exit has not, so the later 2 can come only from leaving.
    Body("Hero").SetVelocity({});
    EXPECT_EQ(zone.number, 1) << "the hero stands in the zone";
    Body("Hero").SetVelocity({10, 0});
    Steps(30);
    EXPECT_EQ(zone.number, 2) << "and has left it";
}

}  // namespace rpg::test
