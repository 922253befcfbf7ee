/*
 * Enters the component into the engine's physics world when enabled and takes it out when
 * disabled. `world` decides where velocity lives: while it is set, reads and writes go to the
 * world, and otherwise to the component's own `velocity` field.
 */
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "platform/Log.h"
#include "platform/Physics.h"

namespace rpg {

RPG_COMPONENT(PhysicsBody);

void PhysicsBody::Describe(ClassBuilder<PhysicsBody>& c) {
    c.Field("bodyType", &PhysicsBody::bodyType)
        .Field("freezePositionX", &PhysicsBody::freezePositionX)
        .Field("freezePositionY", &PhysicsBody::freezePositionY)
        .Field("freezeRotation", &PhysicsBody::freezeRotation)
        .Field("linearDamping", &PhysicsBody::linearDamping)
        .Field("mass", &PhysicsBody::mass);
    c.Operation("SetVelocity", &PhysicsBody::SetVelocity)
        .Operation("SetFreezePositionX", &PhysicsBody::SetFreezePositionX)
        .Operation("SetFreezePositionY", &PhysicsBody::SetFreezePositionY)
        .Operation("SetFreezeRotation", &PhysicsBody::SetFreezeRotation)
        .Operation("SetBodyType", &PhysicsBody::SetBodyType);
}

void PhysicsBody::OnEnable() {
    PhysicsWorld::Of(Owner().GetEngine()).AddBody(*this);
}

void PhysicsBody::OnDisable() {
    if (world) world->RemoveBody(*this);
}

Vec2 PhysicsBody::Velocity() const {
    return world ? world->Velocity(*this) : velocity;
}

void PhysicsBody::SetVelocity(Vec2 newVelocity) {
    // Checked ahead of both paths, so a NaN or infinite velocity is logged and the previous one
    // stays in force.
    if (!std::isfinite(newVelocity.x) || !std::isfinite(newVelocity.y)) {
        Log::Error("PhysicsBody on \"" + Owner().Path() + "\": a velocity must be finite numbers",
                   this);
        return;
    }
    if (world) {
        world->SetVelocity(*this, newVelocity);
    } else {
        velocity = newVelocity;
    }
}

// Only the fields change here; the world is not called, and its body record holds the values it
// last saw.
void PhysicsBody::SetFreeze(bool x, bool y, bool rotation) {
    freezePositionX = x;
    freezePositionY = y;
    freezeRotation = rotation;
}

}  // namespace rpg
