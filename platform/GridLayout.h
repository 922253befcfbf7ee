#pragma once

#include "platform/LayoutPadding.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// Places the active children that have a RectLayout in cells of `cellSize`, left to right and
// then top down, `columns` to a row. With `fitHeight` its own height becomes that of its rows.
class GridLayout : public Widget {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int columns = 1;  // at least 1
    LayoutPadding padding;
    bool fitHeight = false;

    void OnStart() override;

    static void Describe(ClassBuilder<GridLayout>& c);

  private:
    friend class WidgetTree;
    struct Inputs {
        Vec2 cellSize, spacing;
        int columns;
        LayoutPadding padding;
        bool fitHeight;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const { return {cellSize, spacing, columns, padding, fitHeight}; }
    Inputs laidOut{};
};

}  // namespace rpg
