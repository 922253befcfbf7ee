#include "platform/Physics.h"

namespace rpg {

RPG_COMPONENT(BoxListArea);

void BoxListArea::Describe(ClassBuilder<BoxListArea>& c) {
    c.Field("boxes", &BoxListArea::boxes).Field<bool>("trigger", &BoxListArea::trigger);
}

void BoxListArea::Shapes(std::vector<AreaShape>& out) const {
    for (const Rect& box : boxes)
        out.push_back({{box.x + box.width / 2, box.y + box.height / 2}, {box.width, box.height}});
}

}  // namespace rpg
