#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// Tells every screen whether the game is played with the on-screen touch controls.
class ControlManager : public Component {
  public:
    static inline Ref<ControlManager> instance;

    bool mobile = false;

    void OnCreate() override;
    void OnStart() override;

    static void Describe(ClassBuilder<ControlManager>& c);
};

}  // namespace rpg
