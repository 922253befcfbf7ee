#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The party leader walking the map.
class PlayerController : public Component {
  public:
    static inline Ref<PlayerController> instance;

    bool canMove = true;  // whether input moves the player; the game state rewrites it each frame

    void OnStart() override;

    static void Describe(ClassBuilder<PlayerController>& c);
};

}  // namespace rpg
