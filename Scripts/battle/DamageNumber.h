#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// The number that rises from a battler that was hit or healed, and removes itself after its
// lifetime.
class DamageNumber : public Component {
  public:
    Ref<Text> damageText;
    float lifetime = 1.0f;         // seconds
    float moveSpeed = 1.0f;        // world units per second, upwards
    float placementJitter = 0.5f;  // world units, on x and y

    void OnStart() override;
    void OnUpdate() override;

    // Shows the amount ("12", or "12 Critical!") and moves the number off the battler's centre.
    void SetDamage(int32_t damageAmount, bool critical);

    static void Describe(ClassBuilder<DamageNumber>& c);

  private:
    void Jitter();
};

}  // namespace rpg
