#pragma once

#include <functional>

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"

namespace rpg {

// How a window over other screens (the settings, the backlog) opens and closes: the keys stay on
// its own buttons, one of which takes the focus (none in touch play), and once it closes the
// screen beneath gets its focus back through the hand-over it opened with.
class Overlay {
  public:
    void Open(SceneObject* window, SelectionOwner* es, Button* focus,
              std::function<void()> onClose);
    void Close(SceneObject* window, SelectionOwner* es);

  private:
    std::function<void()> onClose;
};

}  // namespace rpg
