#pragma once

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// The persistent full-screen fade: its image's alpha moves to black and back at fadeSpeed.
class ScreenFade : public Component {
  public:
    static inline Ref<ScreenFade> instance;

    Ref<SceneObject> fadeScreenObject;  // the full-screen overlay
    Ref<Image> fadeScreenImage;         // its alpha is the fade amount
    float fadeSpeed = 0;                // alpha units per second
    bool fadeToBlack = false;
    bool fadeFromBlack = false;
    bool fading = false;  // a fade to black was asked for and no fade back yet

    void OnStart() override;
    void OnUpdate() override;

    void FadeToBlack();
    void FadeFromBlack();

    static void Describe(ClassBuilder<ScreenFade>& c);

  private:
    // Moves the alpha towards the target; true once it is there.
    bool FadeTowards(float target);
};

}  // namespace rpg
