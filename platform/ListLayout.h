#pragma once

#include "platform/LayoutPadding.h"
#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// Stacks the active children that have a RectLayout from the top down, in child order: each row
// spans the inner width and keeps the height of its own `size`. With `fitHeight` the list's own
// height becomes that of its rows (its pivot stays put), which a scroll view's content wants.
class ListLayout : public Widget {
  public:
    float spacing = 0;
    LayoutPadding padding;
    bool fitHeight = false;

    static void Describe(ClassBuilder<ListLayout>& c);

  private:
    friend class WidgetTree;
    struct Inputs {
        float spacing;
        LayoutPadding padding;
        bool fitHeight;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const { return {spacing, padding, fitHeight}; }
    Inputs laidOut{};
};

}  // namespace rpg
