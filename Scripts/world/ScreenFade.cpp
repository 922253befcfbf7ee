/*
 * Moves the overlay's alpha a step each frame towards 1 or 0. FadeToBlack and FadeFromBlack only
 * set flags, each clearing the other's, so a new request turns a running fade round from its
 * present alpha. OnUpdate does the moving through FadeTowards and drops the flag once the target
 * is reached.
 */
#include "Scripts/world/ScreenFade.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(ScreenFade);

void ScreenFade::Describe(ClassBuilder<ScreenFade>& c) {
    c.Field("fadeScreenObject", &ScreenFade::fadeScreenObject)
        .Field("fadeScreenImage", &ScreenFade::fadeScreenImage)
        .Field("fadeSpeed", &ScreenFade::fadeSpeed)
        .Field("fadeToBlack", &ScreenFade::fadeToBlack)
        .Field("fadeFromBlack", &ScreenFade::fadeFromBlack)
        .Field("fading", &ScreenFade::fading);
    c.Operation("FadeToBlack", &ScreenFade::FadeToBlack);
    c.Operation("FadeFromBlack", &ScreenFade::FadeFromBlack);
}

void ScreenFade::OnStart() {
    instance = this;
    Owner().KeepAcrossScenes();
}

void ScreenFade::OnUpdate() {
    if (fadeToBlack && FadeTowards(1)) fadeToBlack = false;
    if (fadeFromBlack && FadeTowards(0)) fadeFromBlack = false;
}

void ScreenFade::FadeToBlack() {
    fadeToBlack = true;
    fadeFromBlack = false;
    fading = true;
}

void ScreenFade::FadeFromBlack() {
    fadeToBlack = false;
    fadeFromBlack = true;
    fading = false;
}

bool ScreenFade::FadeTowards(float target) {
    Image* image = fadeScreenImage;
    // Without an image the fade never counts as finished, so its flag stays set.
    if (!image) return false;
    Color color = image->color;
    float step = std::max(0.0f, fadeSpeed * Time::Delta());
    float distance = target - color.a;
    // A step that would overshoot lands exactly on the target, which the equality below relies on.
    // At speed 2 and a frame of 0.1 s the step is 0.2, so 0.9 goes straight to 1.
    color.a = std::abs(distance) <= step ? target : color.a + std::copysign(step, distance);
    image->SetColor(color);
    return color.a == target;
}

}  // namespace rpg
