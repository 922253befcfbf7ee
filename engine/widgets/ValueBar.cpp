/*
 * Maps a value between two bounds to a fraction from 0 to 1, which WidgetSystem copies into the
 * fill image before drawing.
 */
#include "platform/ValueBar.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(ValueBar);

void ValueBar::Describe(ClassBuilder<ValueBar>& c) {
    c.Field("minValue", &ValueBar::minValue)
        .Field("maxValue", &ValueBar::maxValue)
        .Field("value", &ValueBar::value)
        .Field("fill", &ValueBar::fill);
    c.Operation("SetValue", &ValueBar::SetValue)
        .Operation("SetMaxValue", &ValueBar::SetMaxValue)
        .Operation("SetMinValue", &ValueBar::SetMinValue);
}

float ValueBar::Normalized() const {
    // With bounds of 50 and 150, a value of 75 gives 25 / 100 = 0.25 and a value of 200 is clamped
    // to 1. Empty or reversed bounds give 0, whatever the quotient is.
    float t = (value - minValue) / (maxValue - minValue);
    return maxValue > minValue && std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void ValueBar::OnStart() {
    if (const Image* image = fill.Get(); image && image->fillMethod == ImageFill::None)
        Log::Warning("[ValueBar] The fill image \"" + image->Owner().Path() +
                         "\" has no fill method and always shows full; give it fillMethod "
                         "Horizontal or Vertical",
                     this);
}

}  // namespace rpg
