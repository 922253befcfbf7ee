#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// A background layer that moves with a fraction of the camera's movement.
class ParallaxEffect : public Component {
  public:
    Ref<Camera> mainCamera;  // the scene's main camera when not set
    float xMovementSpeed = 0.3f;
    float yMovementSpeed = 0.3f;

    void OnStart() override;
    void OnFixedStep() override;

    static void Describe(ClassBuilder<ParallaxEffect>& c);
};

}  // namespace rpg
