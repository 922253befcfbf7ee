/*
 * Lists the grid's settings for reflection and reports a bad column count at start.
 */
#include "platform/GridLayout.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(GridLayout);

void GridLayout::Describe(ClassBuilder<GridLayout>& c) {
    c.Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns)
        .Field("padding", &GridLayout::padding)
        .Field("fitHeight", &GridLayout::fitHeight);
}

// Only reports: `columns` keeps its value, so code that divides by it must apply the minimum of 1
// itself.
void GridLayout::OnStart() {
    if (columns < 1)
        Log::Error("[GridLayout] columns must be at least 1 on \"" + Owner().Path() + "\", not " +
                       std::to_string(columns) + "; it is laid out with 1",
                   this);
}

}  // namespace rpg
