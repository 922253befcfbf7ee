#include "Scripts/world/ParallaxEffect.h"

#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(ParallaxEffect);

void ParallaxEffect::Describe(ClassBuilder<ParallaxEffect>& c) {
    c.Field("mainCamera", &ParallaxEffect::mainCamera)
        .Field("xMovementSpeed", &ParallaxEffect::xMovementSpeed)
        .Field("yMovementSpeed", &ParallaxEffect::yMovementSpeed);
}

// At start rather than creation, so that the camera is found wherever the scene file puts it.
void ParallaxEffect::OnStart() {
    if (!mainCamera) mainCamera = Camera::Main();
}

void ParallaxEffect::OnFixedStep() {
    Camera* camera = mainCamera;
    if (!camera) return;
    Vec3 at = camera->Owner().Position();
    Owner().SetPosition({at.x * xMovementSpeed, at.y * yMovementSpeed, 0});
}

}  // namespace rpg
