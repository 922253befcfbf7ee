#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/RectLayout.h"
#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// An on-screen stick: a finger that goes down inside its rectangle drags the knob from the
// centre up to `radius` canvas pixels and sets the virtual axes to -1..1 (y up); lifting the
// finger, or hiding the stick, centres the knob and sets them to 0. Deflections under deadZone
// (a fraction of the radius) count as 0, and the rest of the range is stretched to reach 1.
// Virtual input set in one frame reads from the next on, like every other input source.
class TouchStick : public Widget {
  public:
    Ref<RectLayout> knob;  // moved by its offset: anchor it at the stick's centre
    float radius = 60;
    float deadZone = 0.1f;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    Vec2 Value() const { return value; }

    void OnStart() override;

    static void Describe(ClassBuilder<TouchStick>& c);

  private:
    friend class WidgetSystem;
    void Follow(Vec2 point);
    void Release();
    void OnWidgetDisable() override { Release(); }

    int finger = -1;  // the finger it follows, or -1
    Vec2 value;
};

}  // namespace rpg
