/*
 * Supplies one circle shape from the component's radius and offset, and detects changes against
 * NoteShape's copies.
 */
#include "engine/physics/PhysicsRecords.h"
#include "platform/Physics.h"

namespace rpg {

RPG_COMPONENT(CircleArea);

void CircleArea::Describe(ClassBuilder<CircleArea>& c) {
    c.Field("radius", &CircleArea::radius)
        .Field("offset", &CircleArea::offset)
        .Field<bool>("trigger", &CircleArea::trigger);
}

void CircleArea::Shapes(std::vector<AreaShape>& out) const {
    // The empty size goes unread, because the last value marks a circle.
    out.push_back({offset, {}, radius, true});
}

bool CircleArea::ShapeUnchanged() const {
    return Same(radius, builtRadius) && Same(offset, builtOffset);
}

void CircleArea::NoteShape() {
    builtRadius = radius;
    builtOffset = offset;
}

}  // namespace rpg
