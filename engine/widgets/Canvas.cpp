/*
 * Enters a canvas in the engine's WidgetSystem while it is enabled, and drives that system's
 * Update from its own frame update.
 */
#include "platform/Canvas.h"

#include "engine/widgets/WidgetSystem.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"

namespace rpg {

RPG_COMPONENT(Canvas);

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.Priority(kWidgetFramePriority).Field("order", &Canvas::order);
}

void Canvas::OnWidgetEnable() {
    WidgetSystem::Of(Owner().GetEngine()).AddCanvas(*this);
}
void Canvas::OnWidgetDisable() {
    WidgetSystem::Of(Owner().GetEngine()).RemoveCanvas(*this);
}
void Canvas::OnUpdate() {
    WidgetSystem::Of(Owner().GetEngine()).Update();
}

// Works on the current engine's widget tree, and does nothing when there is no current engine.
void ForceLayoutUpdate() {
    if (Engine* engine = Engine::Current()) WidgetSystem::Of(*engine).Tree().Prepare(true);
}

}  // namespace rpg
