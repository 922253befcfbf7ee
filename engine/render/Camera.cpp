/*
 * Describes the camera's fields for the engine and keeps the camera listed in the RenderSystem
 * while it is enabled. Main and Aspect ask that system; Main, being static, finds it through the
 * current engine.
 */
#include "platform/Camera.h"

#include "engine/render/RenderSystem.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(Camera);

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.Field("halfHeight", &Camera::halfHeight)
        .Field("viewport", &Camera::viewport)
        .Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::Aspect() const {
    return RenderSystem::Of(Owner().GetEngine()).ScreenAspect();
}

Camera* Camera::Main() {
    return RenderSystem::Of(*Engine::Current()).MainCamera();
}

void Camera::OnEnable() {
    RenderSystem::Of(Owner().GetEngine()).Add(*this);
}
void Camera::OnDisable() {
    RenderSystem::Of(Owner().GetEngine()).Remove(*this);
}

}  // namespace rpg
