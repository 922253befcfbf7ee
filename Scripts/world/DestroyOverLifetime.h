#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Removes its object a fixed time after the object's first frame.
class DestroyOverLifetime : public Component {
  public:
    float lifetime = 0;  // seconds

    void OnUpdate() override;

    static void Describe(ClassBuilder<DestroyOverLifetime>& c);
};

}  // namespace rpg
