#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// A skill's hit visual: plays its sound when it appears and removes itself after effectLength.
class AttackEffect : public Component {
  public:
    float effectLength = 0;   // seconds
    int32_t soundEffect = 0;  // index into the audio manager's sound effects

    void OnStart() override;

    static void Describe(ClassBuilder<AttackEffect>& c);
};

}  // namespace rpg
