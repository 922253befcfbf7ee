/*
 * Converts the distance from the main camera to the followed object into canvas units each frame,
 * and writes it as the widget's offset.
 */
#include "Scripts/world/WorldAnchor.h"

#include "Scripts/common/FrameOrder.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"

namespace rpg {

RPG_COMPONENT(WorldAnchor);

void WorldAnchor::Describe(ClassBuilder<WorldAnchor>& c) {
    c.Priority(FrameOrder::WorldAnchors);
    c.Field("target", &WorldAnchor::target).Field("worldOffset", &WorldAnchor::worldOffset);
}

void WorldAnchor::OnAfterUpdate() {
    const SceneObject* follow = target;
    const Camera* camera = Camera::Main();
    if (!layout) layout = Owner().GetComponent<RectLayout>();
    // With no target, camera or layout the widget stays where it was; a half-height of 0 would
    // divide by zero below.
    if (!follow || !camera || !layout || camera->halfHeight <= 0) return;
    // The canvas shows the camera's 16:9 view: its height is twice the half-height.
    float pixelsPerUnit = Canvas::height / (2 * camera->halfHeight);
    Vec3 view = camera->Owner().Position();
    Vec3 point = follow->Position();
    layout->SetAnchorMin({0, 0});
    layout->SetAnchorMax({0, 0});
    // A point at the camera's own position lands on the canvas centre.
    layout->SetOffset({Canvas::width / 2 + (point.x + worldOffset.x - view.x) * pixelsPerUnit,
                       Canvas::height / 2 + (point.y + worldOffset.y - view.y) * pixelsPerUnit});
}

}  // namespace rpg
