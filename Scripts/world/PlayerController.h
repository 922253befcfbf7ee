#pragma once

#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// The party leader walking the map: moves by keyboard, pad or touch, faces where it last walked
// and keeps its interaction area in front of it.
class PlayerController : public Component {
  public:
    static inline Ref<PlayerController> instance;

    Ref<SceneObject> interactionCollider;  // trigger in front of the player, tag "Facing Collider"
    bool facingUp = false;
    bool facingDown = false;
    bool facingLeft = false;
    bool facingRight = false;
    Ref<PhysicsBody> rigidBody;
    Ref<Animator> animator;
    float moveSpeed = 0;             // world units per second
    std::string areaTransitionName;  // the exit last walked into, matched by arrival points
    Vec3 boundary1, boundary2;       // lowest and highest position (x and y)
    bool canMove = true;  // whether input moves the player; the game state rewrites it each frame

    void OnCreate() override;
    void OnFixedStep() override;
    void OnUpdate() override;

    // The tile map's lowest and highest corner; the player keeps half a tile sideways and a tile
    // up and down inside them.
    void SetBounds(Vec3 bound1, Vec3 bound2);

    static void Describe(ClassBuilder<PlayerController>& c);

  private:
    void PlaceInteractionArea(const Animator& animation);
    void FaceLastMove(const Animator& animation);

    Vec2 walkVelocity;  // this frame's, given again at each physics step
};

}  // namespace rpg
