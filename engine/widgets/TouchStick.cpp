/*
 * Turns a finger's position into a knob offset and two virtual axes. WidgetSystem assigns the
 * finger, calls Follow while it is down and Release once it has lifted.
 */
#include "platform/TouchStick.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(TouchStick);

void TouchStick::Describe(ClassBuilder<TouchStick>& c) {
    c.Field("knob", &TouchStick::knob)
        .Field("radius", &TouchStick::radius)
        .Field("deadZone", &TouchStick::deadZone)
        .Field("horizontalAxis", &TouchStick::horizontalAxis)
        .Field("verticalAxis", &TouchStick::verticalAxis);
}

void TouchStick::OnStart() {
    if (radius <= 0 || deadZone < 0 || deadZone >= 1)
        Log::Error("[TouchStick] radius must be above 0 and deadZone from 0 up to below 1 on \"" +
                       Owner().Path() + "\"",
                   this);
}

void TouchStick::Follow(Vec2 point) {
    Rect r = ScreenRect();
    // Screen y grows downwards; the axes grow upwards.
    Vec2 offset{point.x - (r.x + r.width / 2), (r.y + r.height / 2) - point.y};
    // Keeps the divisions below defined for a zero or negative radius, which OnStart only reports.
    float reach = std::max(radius, 1e-3f);
    if (float length = offset.Length(); length > reach) offset = offset * (reach / length);
    if (RectLayout* k = knob.Get()) k->SetOffset(offset);
    Vec2 deflection = offset / reach;
    float amount = deflection.Length();
    float dead = std::clamp(deadZone, 0.0f, 1.0f);
    // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A centred finger has
    // amount 0 and takes the first branch, which avoids dividing by it.
    value = amount <= dead ? Vec2{} : deflection * ((amount - dead) / (1 - dead) / amount);
    VirtualInput::SetAxis(horizontalAxis, value.x);
    VirtualInput::SetAxis(verticalAxis, value.y);
}

void TouchStick::Release() {
    // Without a finger the axes are left alone, so a second call cannot zero what another source
    // wrote.
    if (finger < 0) return;
    finger = -1;
    value = {};
    if (RectLayout* k = knob.Get()) k->SetOffset({});
    VirtualInput::SetAxis(horizontalAxis, 0);
    VirtualInput::SetAxis(verticalAxis, 0);
}

}  // namespace rpg
