#pragma once

#include "platform/Hook.h"
#include "platform/Math.h"
#include "platform/Navigation.h"
#include "platform/Reflection.h"
#include "platform/Sprite.h"
#include "platform/Widget.h"

namespace rpg {

enum class ButtonState { Normal, Selected, Pressed, Disabled };

// A widget that runs `onClick` when a tap lands on it, or when a submit button is pressed while
// it is selected, if it is interactable. Its state tints the Image on its object and may swap
// that image's sprite (no sprite for a state keeps the image's own).
class Button : public Widget {
  public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color selectedColor{1, 0.85f, 0.45f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    const Sprite* selectedSprite = nullptr;
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;
    Navigation navigation;
    Hook onClick;

    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const { return interactable; }
    // Makes this button's object the selected one.
    void Select();
    bool IsSelected() const;
    // What a tap does: runs onClick when it is active and interactable.
    void Click();

    ButtonState State() const;
    // The tint of a state, and the sprite its image shows in it given the image's own.
    Color TintFor(ButtonState state) const;
    const Sprite* SpriteFor(ButtonState state, const Sprite* own) const;

    static void Describe(ClassBuilder<Button>& c);

  private:
    friend class WidgetSystem;
    bool held = false;  // a finger is on it, or a submit button is down while it is selected
};

}  // namespace rpg
