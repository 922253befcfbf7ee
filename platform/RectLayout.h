#pragma once

#include <bit>
#include <cstdint>

#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Widget.h"

namespace rpg {

// The rectangle of a widget within its parent's: anchors are fractions of the parent rectangle
// (0 to 1, y from the bottom); the anchored area grows by `size`; the pivot (0 to 1 of its own
// rectangle, y from the bottom) sits `offset` pixels (y up) from the anchors' matching point.
// An object without one spans its parent's rectangle.
class RectLayout : public Widget {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 offset;

    void SetAnchorMin(Vec2 value) { anchorMin = value; }
    void SetAnchorMax(Vec2 value) { anchorMax = value; }
    void SetPivot(Vec2 value) { pivot = value; }
    void SetSize(Vec2 value) { size = value; }
    void SetOffset(Vec2 value) { offset = value; }

    // Its rectangle inside a parent rectangle; both lowest corner first, y up.
    Rect Place(Rect parent) const;

    static void Describe(ClassBuilder<RectLayout>& c);

  private:
    friend class WidgetTree;
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, size, offset;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const { return {anchorMin, anchorMax, pivot, size, offset}; }
    // The settings as the last layout used them: bit for bit the same is the same, otherwise
    // the values decide (0 and -0 are equal).
    [[gnu::always_inline]] bool LaidOutAsIs() const {
        uint64_t differ = (Bits(anchorMin) ^ Bits(laidOut.anchorMin)) |
                          (Bits(anchorMax) ^ Bits(laidOut.anchorMax)) |
                          (Bits(pivot) ^ Bits(laidOut.pivot)) | (Bits(size) ^ Bits(laidOut.size)) |
                          (Bits(offset) ^ Bits(laidOut.offset));
        return differ == 0 || Current() == laidOut;
    }
    static uint64_t Bits(Vec2 v) { return std::bit_cast<uint64_t>(v); }
    Inputs laidOut;  // what the last layout used
};

}  // namespace rpg
