/*
 * Describes the light's fields and its SetIntensity operation, and lists the light in the
 * RenderSystem while it is enabled. Tint scales the colour by the intensity, taking a negative one
 * as 0, and keeps alpha at 1.
 */
#include "platform/GlobalLight.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(GlobalLight);

void GlobalLight::Describe(ClassBuilder<GlobalLight>& c) {
    c.Field("intensity", &GlobalLight::intensity).Field("color", &GlobalLight::color);
    c.Operation("SetIntensity", &GlobalLight::SetIntensity);
}

Color GlobalLight::Tint() const {
    float scale = std::max(intensity, 0.0f);
    return {color.r * scale, color.g * scale, color.b * scale, 1};
}

void GlobalLight::OnEnable() {
    RenderSystem::Of(Owner().GetEngine()).Add(*this);
}
void GlobalLight::OnDisable() {
    RenderSystem::Of(Owner().GetEngine()).Remove(*this);
}

}  // namespace rpg
