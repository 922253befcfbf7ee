/*
 * Works out a button's state and the look that goes with it. State ranks the flags into one
 * ButtonState, and TintFor and SpriteFor turn that into a colour and a sprite through ForState.
 * The selection is not kept here: Select and IsSelected go through the engine's WidgetSystem,
 * which holds it as a scene object.
 */
#include "platform/Button.h"

#include "engine/widgets/WidgetSystem.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(Button);

namespace {

template <class T>
T ForState(ButtonState state, T normal, T selected, T pressed, T disabled) {
    switch (state) {
        case ButtonState::Selected:
            return selected;
        case ButtonState::Pressed:
            return pressed;
        case ButtonState::Disabled:
            return disabled;
        case ButtonState::Normal:
            break;
    }
    return normal;
}

}  // namespace

void Button::Describe(ClassBuilder<Button>& c) {
    c.Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("selectedColor", &Button::selectedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("selectedSprite", &Button::selectedSprite)
        .Field("pressedSprite", &Button::pressedSprite)
        .Field("disabledSprite", &Button::disabledSprite)
        .Field("navigation", &Button::navigation)
        .Field("onClick", &Button::onClick);
    c.Operation("SetInteractable", &Button::SetInteractable)
        .Operation("Select", &Button::Select)
        .Operation("Click", &Button::Click);
}

void Button::Select() {
    WidgetSystem::Of(Owner().GetEngine()).SetSelected(&Owner());
}

bool Button::IsSelected() const {
    return WidgetSystem::Of(Owner().GetEngine()).Selected() == &Owner();
}

// Does nothing while the button is disabled or inactive, and leaves the selection as it is.
void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

// The order is the ranking: a held button that is also selected shows as Pressed, and one that is
// not interactable shows as Disabled even while held.
ButtonState Button::State() const {
    if (!interactable) return ButtonState::Disabled;
    if (held) return ButtonState::Pressed;
    return IsSelected() ? ButtonState::Selected : ButtonState::Normal;
}

Color Button::TintFor(ButtonState state) const {
    return ForState(state, normalColor, selectedColor, pressedColor, disabledColor);
}

const Sprite* Button::SpriteFor(ButtonState state, const Sprite* own) const {
    // T is spelled out because nullptr and the sprite pointers would deduce different types.
    // Normal has no swap, so it ends up with `own`.
    const Sprite* swap =
        ForState<const Sprite*>(state, nullptr, selectedSprite, pressedSprite, disabledSprite);
    return swap ? swap : own;
}

}  // namespace rpg
