#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// Frame priority of the widgets (canvases and the selection owner): they handle the frame's input
// before the game's components read the selection.
constexpr int kWidgetFramePriority = -100;

// The game's handle on the one widget selection, which keyboard and pad move and confirm. Every
// selection owner reaches the same selection; the first enabled one (by creation) gives the
// settings. Changing the selection calls OnDeselect on the active components of the object that
// had it and OnSelect on those of the new one; a change asked for inside those callbacks follows
// when they are done. The selection may rest on an inactive object: navigation and submit then
// do nothing until it is active, and nothing happens while nothing is selected.
class SelectionOwner : public Component {
  public:
    // Any of these buttons pressed clicks the selected button (once, however many are pressed).
    std::vector<std::string> submitButtons{"Submit", "RPGConfirmPC", "RPGConfirmJoy"};
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // A held direction moves once, again after repeatDelay seconds, then every repeatInterval.
    float repeatDelay = 0.4f;
    float repeatInterval = 0.12f;
    Ref<SceneObject> firstSelected;  // selected when it starts, unless something already is

    SceneObject* Selected() const;
    // nullptr selects nothing.
    void SetSelected(Ref<SceneObject> object);
    void ClearSelection() { SetSelected(nullptr); }
    // Keyboard and pad move the selection only among the buttons of `scope` and its descendants
    // (a window that lies over other screens), or among all buttons while it is null. Shared by
    // every selection owner, as the selection is.
    void SetNavigationScope(Ref<SceneObject> scope);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<SelectionOwner>& c);
};

}  // namespace rpg
