#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// The lighter bootstrap: creates the player alone, where its template puts it, if none exists.
class PlayerLoader : public Component {
  public:
    Ref<SceneObject> player;

    void OnStart() override;

    static void Describe(ClassBuilder<PlayerLoader>& c);
};

}  // namespace rpg
