#include "Scripts/world/PlayerController.h"

#include <cmath>

#include "Scripts/common/GameButtons.h"
#include "Scripts/world/Bounds.h"
#include "platform/Input.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(PlayerController);

void PlayerController::Describe(ClassBuilder<PlayerController>& c) {
    c.Field("interactionCollider", &PlayerController::interactionCollider)
        .Field("facingUp", &PlayerController::facingUp)
        .Field("facingDown", &PlayerController::facingDown)
        .Field("facingLeft", &PlayerController::facingLeft)
        .Field("facingRight", &PlayerController::facingRight)
        .Field("rigidBody", &PlayerController::rigidBody)
        .Field("animator", &PlayerController::animator)
        .Field("moveSpeed", &PlayerController::moveSpeed)
        .Field("areaTransitionName", &PlayerController::areaTransitionName)
        .Field("boundary1", &PlayerController::boundary1)
        .Field("boundary2", &PlayerController::boundary2)
        .Field("canMove", &PlayerController::canMove);
}

void PlayerController::OnCreate() {
    rigidBody = Owner().GetComponent<PhysicsBody>();
    // The sprite may sit on a child, so that the object's origin is the body's middle; children
    // are not active yet while their parent is being created.
    animator = Owner().GetComponentInChildren<Animator>(true);
    if (instance && instance != this) {
        Objects::Destroy(&Owner());
        return;
    }
    instance = this;
    if (Animator* animation = animator) {
        // Its own creation comes later: binding the controller now keeps the facing set here.
        animation->SetController(animation->Controller());
        animation->SetFloat("lastMoveY", -1);
    }
    Owner().KeepAcrossScenes();
}

// A step's contacts leave the body still against what it walks into; the frame's walk goes on
// at its further steps, so that a push against a crate is a push at every step of a slow frame.
void PlayerController::OnFixedStep() {
    if (PhysicsBody* body = rigidBody) body->SetVelocity(walkVelocity);
}

void PlayerController::OnUpdate() {
    if (const Animator* animation = animator) {
        PlaceInteractionArea(*animation);
        FaceLastMove(*animation);
    }

    bool mobile = GameButtons::TouchControls();
    Vec2 raw = mobile ? Vec2{VirtualInput::AxisRaw("Horizontal"), VirtualInput::AxisRaw("Vertical")}
                      : Vec2{Input::AxisRaw("Horizontal"), Input::AxisRaw("Vertical")};
    Vec2 velocity;
    if (canMove && mobile) {
        // Halves round to even, so a half-pushed stick stands still; diagonals keep full speed.
        velocity = Vec2{std::nearbyint(VirtualInput::Axis("Horizontal")),
                        std::nearbyint(VirtualInput::Axis("Vertical"))} *
                   moveSpeed;
    } else if (canMove) {
        velocity = raw.Normalized() * moveSpeed;
    }
    walkVelocity = velocity;
    PhysicsBody* body = rigidBody;
    if (body) body->SetVelocity(velocity);

    if (Animator* animation = animator) {
        Vec2 moving = body ? body->Velocity() : Vec2{};
        animation->SetFloat("moveX", moving.x);
        animation->SetFloat("moveY", moving.y);
        bool fullyPressed = std::abs(raw.x) == 1 || std::abs(raw.y) == 1;
        if (canMove && fullyPressed) {
            animation->SetFloat("lastMoveX", raw.x);
            animation->SetFloat("lastMoveY", raw.y);
        }
    }

    Owner().SetPosition(ClampInside(Owner().Position(), boundary1, boundary2));
}

void PlayerController::SetBounds(Vec3 bound1, Vec3 bound2) {
    boundary1 = bound1 + Vec3{0.5f, 1, 0};
    boundary2 = bound2 - Vec3{0.5f, 1, 0};
}

// Each test overrides the one before; without movement the area stays where it was.
void PlayerController::PlaceInteractionArea(const Animator& animation) {
    SceneObject* area = interactionCollider;
    if (!area) return;
    float moveX = animation.GetFloat("moveX"), moveY = animation.GetFloat("moveY");
    if (moveY > 0) area->SetLocalPosition({0, 0.5f, 0});
    if (moveY < 0) area->SetLocalPosition({0, -1.5f, 0});
    if (moveX > 0) area->SetLocalPosition({0.9f, -0.5f, 0});
    if (moveX < 0) area->SetLocalPosition({-0.9f, -0.5f, 0});
}

void PlayerController::FaceLastMove(const Animator& animation) {
    float lastX = animation.GetFloat("lastMoveX"), lastY = animation.GetFloat("lastMoveY");
    auto face = [this](bool& direction) {
        facingUp = facingDown = facingLeft = facingRight = false;
        direction = true;
    };
    if (lastY > 0) face(facingUp);
    if (lastY < 0) face(facingDown);
    if (lastX < 0) face(facingLeft);
    if (lastX > 0) face(facingRight);
}

}  // namespace rpg
