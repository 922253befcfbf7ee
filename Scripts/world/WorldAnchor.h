#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/RectLayout.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// Keeps a widget over a point of the world: every frame, after the camera has moved, the
// RectLayout on its object is anchored to the canvas's lower-left corner and offset to where
// the main camera shows `target`'s position plus `worldOffset`.
class WorldAnchor : public Component {
  public:
    Ref<SceneObject> target;
    Vec2 worldOffset;  // world units

    void OnAfterUpdate() override;

    static void Describe(ClassBuilder<WorldAnchor>& c);

  private:
    // The layout it moves, kept: components are only added at the end, so the object's first
    // RectLayout stays the first until it goes.
    Ref<RectLayout> layout;
};

}  // namespace rpg
