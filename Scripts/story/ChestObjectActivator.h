#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// A look of a chest: once the chest is recorded opened, switches its object on
// (activeIfComplete) or off, when it starts and whenever any chest is marked.
class ChestObjectActivator : public Component {
  public:
    Ref<SceneObject> objectToActivate;
    std::string chestToCheck;
    bool activeIfComplete = false;

    void OnStart() override;
    void CheckCompletion();

    static void Describe(ClassBuilder<ChestObjectActivator>& c);
};

}  // namespace rpg
