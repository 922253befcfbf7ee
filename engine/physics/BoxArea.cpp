/*
 * Supplies one box shape from the component's size and offset, and detects a change by comparing
 * both with the copies that the last NoteShape took.
 */
#include "engine/physics/PhysicsRecords.h"
#include "platform/Physics.h"

namespace rpg {

RPG_COMPONENT(BoxArea);

void BoxArea::Describe(ClassBuilder<BoxArea>& c) {
    c.Field("size", &BoxArea::size)
        .Field("offset", &BoxArea::offset)
        .Field<bool>("trigger", &BoxArea::trigger);
}

void BoxArea::Shapes(std::vector<AreaShape>& out) const {
    out.push_back({offset, size});
}

bool BoxArea::ShapeUnchanged() const {
    return Same(size, builtSize) && Same(offset, builtOffset);
}

void BoxArea::NoteShape() {
    builtSize = size;
    builtOffset = offset;
}

}  // namespace rpg
