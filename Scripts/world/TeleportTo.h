#pragma once

#include <string>

#include "Scripts/world/TeleportFrom.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"

namespace rpg {

// An area exit: the player walking into its trigger area stops, the screen fades to black and,
// transitionTime seconds later, the scene `scene` loads. A scene that is refused (missing or
// broken) undoes all that: the fade goes back and the player walks again where they stood.
class TeleportTo : public Component {
  public:
    std::string scene;         // Enter the scene name
    std::string teleportName;  // Assign a unique ID to this teleport
    Ref<TeleportFrom> entry;   // this scene's arrival point of the same doorway
    float transitionTime = 1;  // Enter the duration of transition to the new scene in seconds
    bool openScene = false;    // the transition is running
    Ref<BoxArea> teleportCollider;
    Hook onTeleport;  // runs every frame of the transition

    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(const Contact& contact) override;

    static void Describe(ClassBuilder<TeleportTo>& c);

  private:
    Sequence StayIfRefusedCo();

    float fullTransitionTime = 1;        // as the scene data set it
    std::string previousTransitionName;  // the player's before this exit
};

}  // namespace rpg
