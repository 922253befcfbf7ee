#pragma once

#include <string>

#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// An on-screen button that holds a virtual button down while any finger is on its rectangle;
// several touch buttons work at once. Touch buttons that feed the same name hold it together.
// Hiding one lets go of its button.
class TouchButton : public Widget {
  public:
    std::string button = "RPGConfirmTouch";

    bool Held() const { return held; }

    static void Describe(ClassBuilder<TouchButton>& c);

  private:
    friend class WidgetSystem;
    void OnWidgetDisable() override;

    bool held = false;
};

}  // namespace rpg
