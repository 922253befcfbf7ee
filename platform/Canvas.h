#pragma once

#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// The root of a widget tree in screen space: 1280x720 canvas pixels, scaled to the screen with
// its aspect kept (the window letterboxes). Canvases draw in ascending `order`, then by creation,
// so the persistent interface can lie above a scene's. A canvas inside another one's tree draws
// with that tree and spans the whole canvas again.
class Canvas : public Widget {
  public:
    static constexpr float width = 1280, height = 720;

    int order = 0;

    void OnUpdate() override;

    static void Describe(ClassBuilder<Canvas>& c);

  private:
    void OnWidgetEnable() override;
    void OnWidgetDisable() override;
};

// Recomputes every widget rectangle now, for code that changed widgets and reads the result in
// the same frame (a list's rows before scrolling to them).
void ForceLayoutUpdate();

}  // namespace rpg
