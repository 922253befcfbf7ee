#pragma once

#include <string>

#include "Scripts/world/PlayerFacing.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Reflection.h"

namespace rpg {

// An arrival point: at scene start it receives the player who walked into the exit of the same
// name, and in any case fades the screen back and lets the player walk.
class TeleportFrom : public Component, public PlayerFacing {
  public:
    std::string teleportName;
    Hook onSpawn;

    void OnStart() override;

    static void Describe(ClassBuilder<TeleportFrom>& c);
};

}  // namespace rpg
