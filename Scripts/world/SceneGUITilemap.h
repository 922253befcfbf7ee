#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Marks a tile map drawn for the scene's interface; it has no behaviour of its own.
class SceneGUITilemap : public Component {
  public:
    static void Describe(ClassBuilder<SceneGUITilemap>& c);
};

}  // namespace rpg
