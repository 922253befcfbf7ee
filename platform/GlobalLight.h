#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace rpg {

// Tints everything drawn in the world, but not the widgets: each world colour is multiplied by
// color times intensity. The first active light counts; without one the world is untinted.
class GlobalLight : public Component {
  public:
    float intensity = 1;  // 0 is black; negative values count as 0
    Color color;

    void SetIntensity(float value) { intensity = value; }
    // The colour world draws are multiplied by (alpha stays 1).
    Color Tint() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<GlobalLight>& c);
};

}  // namespace rpg
