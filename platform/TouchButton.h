#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// An on-screen button that holds a virtual button down while any finger is on its rectangle;
// several touch buttons work at once. Touch buttons that feed the same name hold it together.
// Hiding one lets go of its button.
class TouchButton : public Widget {
  public:
    std::string button = "RPGConfirmTouch";
    // A finger that went down elsewhere holds it once it slides onto it. Off, only fingers that
    // went down on it after it was shown do, so that one that shows up under a finger (a panel
    // opened by walking or by the tap of another button) is not pressed by that finger.
    bool fingersSlideOn = true;

    bool Held() const { return held; }

    static void Describe(ClassBuilder<TouchButton>& c);

  private:
    friend class WidgetSystem;
    void OnWidgetEnable() override;
    void OnWidgetDisable() override;

    bool held = false;
    uint64_t shownInFrame = 0;
    std::vector<int> fingers;  // without fingersSlideOn: those that went down on it
};

}  // namespace rpg
