#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// In every scene: creates the persistent objects that do not exist yet, from their templates.
class MainObjectsLoader : public Component {
  public:
    Ref<SceneObject> UIScreen;  // the persistent interface, with ScreenFade at its root
    Ref<SceneObject> player;
    Ref<SceneObject> gameMan;
    Ref<SceneObject> audioMan;
    Ref<SceneObject> battleMan;
    Ref<SceneObject> controllMan;
    Ref<SceneObject> directionalLight;
    Ref<SceneObject> playerStart;  // the scene object "Player Start", found at run time

    void OnStart() override;

    static void Describe(ClassBuilder<MainObjectsLoader>& c);
};

}  // namespace rpg
