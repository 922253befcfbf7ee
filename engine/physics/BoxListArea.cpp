/*
 * Supplies one box shape for each rectangle in the list, and detects changes against the copy that
 * NoteShape took.
 */
#include <algorithm>

#include "engine/physics/PhysicsRecords.h"
#include "platform/Physics.h"

namespace rpg {

RPG_COMPONENT(BoxListArea);

void BoxListArea::Describe(ClassBuilder<BoxListArea>& c) {
    c.Field("boxes", &BoxListArea::boxes).Field<bool>("trigger", &BoxListArea::trigger);
}

void BoxListArea::Shapes(std::vector<AreaShape>& out) const {
    // A rectangle is placed by its corner, a shape by its center: x 2 with width 4 gives center x
    // 4.
    for (const Rect& box : boxes)
        out.push_back({{box.x + box.width / 2, box.y + box.height / 2}, {box.width, box.height}});
}

bool BoxListArea::ShapeUnchanged() const {
    // Passing both ends makes lists of different lengths unequal.
    return std::equal(boxes.begin(), boxes.end(), builtBoxes.begin(), builtBoxes.end(),
                      [](const Rect& a, const Rect& b) {
                          return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) &&
                                 Same(a.height, b.height);
                      });
}

void BoxListArea::NoteShape() {
    builtBoxes = boxes;
}

}  // namespace rpg
