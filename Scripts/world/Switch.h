#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// A floor switch: switches targetObject on when the player stands on it and presses confirm,
// or, with onEnter, as soon as the player steps on it. A crate (a Block) pushed onto it stands
// on it as the player would. It never switches the target off.
class Switch : public Component {
  public:
    Ref<SceneObject> targetObject;
    bool onEnter = false;  // switch as soon as the player steps on
    // Kept for the scene data only: the confirm press switches whether or not it is set.
    bool onPressButton = false;

    void OnUpdate() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    static void Describe(ClassBuilder<Switch>& c);

  private:
    static bool StandsOn(const Contact& contact);
    void Activate();

    bool canActivate = false;  // the player, or a crate, is on the switch
};

}  // namespace rpg
