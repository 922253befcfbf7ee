/*
 * Puts the area into the engine's physics world when enabled and takes it out when disabled.
 */
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"

namespace rpg {

void PhysicsArea::OnEnable() {
    world = &PhysicsWorld::Of(Owner().GetEngine());
    world->AddArea(*this);
}

void PhysicsArea::OnDisable() {
    if (world) world->RemoveArea(*this);
    world = nullptr;
}

}  // namespace rpg
