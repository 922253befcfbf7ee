/*
 * Computes a widget's rectangle from its parent's by anchors, pivot, size and offset.
 */
#include "platform/RectLayout.h"

#include <algorithm>

namespace rpg {

RPG_COMPONENT(RectLayout);

void RectLayout::Describe(ClassBuilder<RectLayout>& c) {
    c.Field("anchorMin", &RectLayout::anchorMin)
        .Field("anchorMax", &RectLayout::anchorMax)
        .Field("pivot", &RectLayout::pivot)
        .Field("size", &RectLayout::size)
        .Field("offset", &RectLayout::offset);
    c.Operation("SetAnchorMin", &RectLayout::SetAnchorMin)
        .Operation("SetAnchorMax", &RectLayout::SetAnchorMax)
        .Operation("SetPivot", &RectLayout::SetPivot)
        .Operation("SetSize", &RectLayout::SetSize)
        .Operation("SetOffset", &RectLayout::SetOffset);
}

// `size` is added to the anchored area rather than replacing it. In a 200x100 parent at 0,0 with
// all anchors and pivots at 0.5, that area is a point at 100,50, so a size of 40x20 without offset
// gives x 80, y 40.
Rect RectLayout::Place(Rect parent) const {
    float left = parent.x + anchorMin.x * parent.width;
    float right = parent.x + anchorMax.x * parent.width;
    float bottom = parent.y + anchorMin.y * parent.height;
    float top = parent.y + anchorMax.y * parent.height;
    // A size that shrinks the anchored area below nothing leaves an empty rectangle.
    float width = std::max(0.0f, right - left + size.x);
    float height = std::max(0.0f, top - bottom + size.y);
    // The pivot is placed in the area before `size` is added, so a change of size grows the
    // rectangle around it.
    float pivotX = left + (right - left) * pivot.x + offset.x;
    float pivotY = bottom + (top - bottom) * pivot.y + offset.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

}  // namespace rpg
