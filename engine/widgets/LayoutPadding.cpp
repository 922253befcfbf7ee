/*
 * Lists the four sides of a padding by name, so that reflection can reach each one.
 */
#include "platform/LayoutPadding.h"

namespace rpg {

void LayoutPadding::Describe(FieldBuilder<LayoutPadding>& b) {
    b.Field("left", &LayoutPadding::left)
        .Field("right", &LayoutPadding::right)
        .Field("top", &LayoutPadding::top)
        .Field("bottom", &LayoutPadding::bottom);
}

}  // namespace rpg
