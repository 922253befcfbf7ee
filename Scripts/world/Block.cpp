/*
 * Times the player's push against a block and then slides it a short way. A solid touch in
 * OnContactEnter arms the count, OnContactStay runs it down through Allows and Step, and
 * StartSlide sets the target that OnUpdate approaches frame by frame. Two flags carry the state
 * between these calls: isBeingInteractedWith while a push is timed, startMoving while the block
 * slides. The player is slowed during the slide and then gets back the speed read in OnStart.
 */
#include "Scripts/world/Block.h"

#include <cmath>

#include "Scripts/common/FrameOrder.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(Block);

namespace {

constexpr float kSlide = 0.1f;  // world units per slide

// At most `step` along the straight line to `target`, landing on it exactly when that close.
Vec3 MoveTowards(Vec3 from, Vec3 target, float step) {
    Vec3 way = target - from;
    float distance = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    // Also catches a distance of 0 when the step is 0 or more, before the division below.
    if (distance <= step) return target;
    return from + way * (step / distance);
}

}  // namespace

void Block::Describe(ClassBuilder<Block>& c) {
    c.Priority(FrameOrder::Blocks);
    c.Field("isMoveable", &Block::isMoveable)
        .Field("moveDirection", &Block::moveDirection)
        .Field("waitTime", &Block::waitTime)
        .Field("moveSpeed", &Block::moveSpeed)
        .Field("box", &Block::box)
        .Field("body", &Block::body)
        .Field("isBeingInteractedWith", &Block::isBeingInteractedWith)
        .Field("startMoving", &Block::startMoving)
        .Field("currentTime", &Block::currentTime)
        .Field("startingLocation", &Block::startingLocation)
        .Field("toLocation", &Block::toLocation)
        .Field("playerMoveSpeed", &Block::playerMoveSpeed);
}

void Block::OnCreate() {
    box = Owner().GetComponent<BoxArea>();
    if (!box) {
        Log::Warning("[Block] \"" + Owner().Path() + "\" has no BoxArea, so nothing can push it",
                     this);
        if (SpriteRenderer* sprite = Owner().GetComponentInChildren<SpriteRenderer>(true))
            sprite->color = Color{1, 0, 0, 1};
    }
    PhysicsBody* added = Owner().AddComponent<PhysicsBody>();
    added->bodyType = BodyType::Kinematic;
    // Held on both axes and in rotation until StartSlide frees the axis of the slide.
    added->SetFreeze(true, true, true);
    body = added;
    startingLocation = Owner().Position();
    currentTime = waitTime;
}

void Block::OnStart() {
    if (const PlayerController* player = PlayerController::instance)
        playerMoveSpeed = player->moveSpeed;
}

// Only solid contacts push: the player's facing area overlaps the block too, and a trigger
// contact carries no velocity.
void Block::OnContactEnter(const Contact& contact) {
    if (contact.trigger || contact.OtherTag() != "Player") return;
    // A touch during a slide arms nothing, so the running slide keeps its target.
    if (!isMoveable || startMoving) return;
    isBeingInteractedWith = true;
    currentTime = waitTime;
}

void Block::OnContactStay(const Contact& contact) {
    if (contact.trigger) return;
    // Its signs give the direction of the push: a negative x pushes left, a positive y pushes up.
    Vec2 push = contact.relativeVelocity;
    // Anything standing still against the block restarts the count.
    if (push.x * push.x + push.y * push.y < 1e-10f) currentTime = waitTime;
    if (contact.OtherTag() != "Player" || !isBeingInteractedWith) return;
    // Horizontal before vertical: a diagonal push that runs out slides vertically.
    if (Allows(BlockDirections::left)) Step(push.x < 0, {-kSlide, 0});
    if (Allows(BlockDirections::right)) Step(push.x > 0, {kSlide, 0});
    if (Allows(BlockDirections::up)) Step(push.y > 0, {0, kSlide});
    if (Allows(BlockDirections::down)) Step(push.y < 0, {0, -kSlide});
}

// The count stays where it was; the next touch that arms a push sets it back to waitTime.
void Block::OnContactExit(const Contact& contact) {
    if (contact.trigger || contact.OtherTag() != "Player") return;
    isBeingInteractedWith = false;
}

bool Block::Allows(BlockDirections direction) const {
    switch (moveDirection) {
        case BlockDirections::left_right:
            return direction == BlockDirections::left || direction == BlockDirections::right;
        case BlockDirections::up_down:
            return direction == BlockDirections::up || direction == BlockDirections::down;
        case BlockDirections::left_right_up_down:
            return true;
        default:
            return direction == moveDirection;
    }
}

// With a fixed step of 0.02 seconds, the default wait of 0.75 runs out on the 38th step, at 0.75 -
// 0.76 = -0.01. A diagonal push with both axes allowed takes off two steps per contact call, so it
// needs only 19.
void Block::Step(bool pushesThatWay, Vec2 offset) {
    if (!pushesThatWay) return;
    currentTime -= Time::FixedDelta();
    // If the horizontal step has just started a slide, the vertical step of the same call still
    // finds the count below 0 and replaces the target.
    if (currentTime < 0) StartSlide(offset);
}

void Block::StartSlide(Vec2 offset) {
    // Ends the timing, so that leaning on against the block does not start another slide;
    // OnContactEnter has to arm it again.
    isBeingInteractedWith = false;
    bool horizontal = offset.x != 0;
    if (PhysicsBody* own = body) own->SetFreeze(!horizontal, horizontal, true);
    // Counted from the resting place: a block at x = 2 pushed left gets the target x = 1.9. The
    // target's z is 0, whatever the block's z was.
    toLocation = {startingLocation.x + offset.x, startingLocation.y + offset.y, 0};
    startMoving = true;
}

void Block::OnUpdate() {
    if (!startMoving) return;
    PlayerController* player = PlayerController::instance;
    // Set again in each frame of the slide, which at the default speed lasts about 0.13 seconds
    // (0.1 / 0.75).
    if (player) player->moveSpeed = 1;
    Vec3 at = MoveTowards(Owner().Position(), toLocation, moveSpeed * Time::Delta());
    Owner().SetPosition(at);
    // The exact comparison works because MoveTowards returns the target itself on its last step.
    if (!(at == toLocation)) return;
    // The new resting place is the start for the next slide's target.
    startingLocation = at;
    startMoving = false;
    if (player) player->moveSpeed = playerMoveSpeed;
}

}  // namespace rpg
