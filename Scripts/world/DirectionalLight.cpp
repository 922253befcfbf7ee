/*
 * Publishes the light as the shared instance at start and keeps its object across scene changes.
 */
#include "Scripts/world/DirectionalLight.h"

#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(DirectionalLight);

void DirectionalLight::Describe(ClassBuilder<DirectionalLight>&) {}

void DirectionalLight::OnStart() {
    instance = this;
    Owner().KeepAcrossScenes();
}

}  // namespace rpg
