/*
 * Gives scenes access to the selection, which the engine's WidgetSystem holds, and carries the
 * input settings for moving it. The component is entered there while enabled, and its getters and
 * setters pass straight through, so it keeps no copy of the selection.
 */
#include "platform/SelectionOwner.h"

#include "engine/widgets/WidgetSystem.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(SelectionOwner);

void SelectionOwner::Describe(ClassBuilder<SelectionOwner>& c) {
    c.Priority(kWidgetFramePriority)
        .Field("submitButtons", &SelectionOwner::submitButtons)
        .Field("horizontalAxis", &SelectionOwner::horizontalAxis)
        .Field("verticalAxis", &SelectionOwner::verticalAxis)
        .Field("repeatDelay", &SelectionOwner::repeatDelay)
        .Field("repeatInterval", &SelectionOwner::repeatInterval)
        .Field("firstSelected", &SelectionOwner::firstSelected);
    c.Operation("SetSelected", &SelectionOwner::SetSelected)
        .Operation("ClearSelection", &SelectionOwner::ClearSelection);
}

SceneObject* SelectionOwner::Selected() const {
    return WidgetSystem::Of(Owner().GetEngine()).Selected();
}

// An empty reference reaches the system as nullptr.
void SelectionOwner::SetSelected(Ref<SceneObject> object) {
    WidgetSystem::Of(Owner().GetEngine()).SetSelected(object.Get());
}

void SelectionOwner::SetNavigationScope(Ref<SceneObject> scope) {
    WidgetSystem::Of(Owner().GetEngine()).SetNavigationScope(scope.Get());
}

void SelectionOwner::OnEnable() {
    WidgetSystem::Of(Owner().GetEngine()).AddOwner(*this);
}
void SelectionOwner::OnDisable() {
    WidgetSystem::Of(Owner().GetEngine()).RemoveOwner(*this);
}

void SelectionOwner::OnStart() {
    // Only reports; both values stay as they were set. A delay of 0 is accepted, an interval of 0
    // is not.
    if (repeatDelay < 0 || repeatInterval <= 0)
        Log::Error(
            "[SelectionOwner] repeatDelay must not be below 0 and repeatInterval must be "
            "above 0 on \"" +
                Owner().Path() + "\"; a held direction then moves every frame",
            this);
    // A selection made before this start is kept, and `firstSelected` fills in only when there is
    // none.
    if (firstSelected && !Selected()) SetSelected(firstSelected);
}

// The same call as Canvas::OnUpdate makes, at the same priority.
void SelectionOwner::OnUpdate() {
    WidgetSystem::Of(Owner().GetEngine()).Update();
}

}  // namespace rpg
