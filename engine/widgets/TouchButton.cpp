/*
 * Stamps the frame a touch button appears in and, when it goes away, lets go of its virtual button
 * and forgets its fingers.
 */
#include "platform/TouchButton.h"

#include "engine/widgets/WidgetSystem.h"

namespace rpg {

RPG_COMPONENT(TouchButton);

void TouchButton::Describe(ClassBuilder<TouchButton>& c) {
    c.Field("button", &TouchButton::button).Field("fingersSlideOn", &TouchButton::fingersSlideOn);
}

void TouchButton::OnWidgetEnable() {
    shownInFrame = Owner().GetEngine().Frame();
}

void TouchButton::OnWidgetDisable() {
    // Must run before held is cleared. Another touch button holding the same name presses it again
    // at the next update.
    if (held) WidgetSystem::Of(Owner().GetEngine()).ReleaseTouchButton(button);
    held = false;
    fingers.clear();
}

}  // namespace rpg
