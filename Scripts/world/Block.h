#pragma once

#include "Scripts/world/BlockDirections.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"

namespace rpg {

// A crate the player pushes by walking against it: after waitTime seconds of pushing it slides
// 0.1 units in the pushed direction, if moveDirection allows that direction. Each slide needs a
// new touch of the player and a new waitTime of pushing.
class Block : public Component {
  public:
    bool isMoveable = true;
    BlockDirections moveDirection = BlockDirections::left;
    float waitTime = 0.75f;   // seconds of pushing before the block slides
    float moveSpeed = 0.75f;  // sliding speed, world units per second

    Ref<BoxArea> box;                    // its own collision box
    Ref<PhysicsBody> body;               // the kinematic body it adds to itself
    bool isBeingInteractedWith = false;  // a push by the player is being timed
    bool startMoving = false;            // sliding
    float currentTime = 0;               // seconds of pushing left
    Vec3 startingLocation;               // where it rests
    Vec3 toLocation;                     // where the slide ends
    float playerMoveSpeed = 0;           // the player's walking speed, given back after a slide

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    static void Describe(ClassBuilder<Block>& c);

  private:
    bool Allows(BlockDirections direction) const;
    // One direction's timing: a push that points that way counts down, and the slide starts
    // once the count is below 0.
    void Step(bool pushesThatWay, Vec2 offset);
    void StartSlide(Vec2 offset);
};

}  // namespace rpg
