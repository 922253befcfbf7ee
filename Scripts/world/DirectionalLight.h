#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// Marks the persistent light of the world (a GlobalLight on the same object).
class DirectionalLight : public Component {
  public:
    static inline Ref<DirectionalLight> instance;

    void OnStart() override;

    static void Describe(ClassBuilder<DirectionalLight>& c);
};

}  // namespace rpg
