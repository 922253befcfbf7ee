#pragma once

#include "Scripts/world/PlayerFacing.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// On the scene object "Player Start": where a newly created player stands, and how the player
// faces when the scene starts.
class PlayerStart : public Component, public PlayerFacing {
  public:
    void OnStart() override;

    static void Describe(ClassBuilder<PlayerStart>& c);
};

}  // namespace rpg
