#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace rpg {

// An orthographic view of the world centred on its object. The main camera is the first active
// one on an object tagged "MainCamera", else the first active one.
class Camera : public Component {
  public:
    // Half the visible height in world units: 720 pixels show 11.25 units of 16-pixel tiles.
    float halfHeight = 5.625f;
    // The part of the screen it draws into, from 0 to 1 with y from the bottom; the rest of the
    // screen stays black (the letterbox).
    Rect viewport{0, 0, 1, 1};
    Color backgroundColor{0, 0, 0, 1};

    // The screen's width over its height (16/9 without a window).
    float Aspect() const;
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<Camera>& c);
};

}  // namespace rpg
