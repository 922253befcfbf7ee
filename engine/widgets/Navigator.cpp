#include "engine/widgets/Navigator.h"

#include <cmath>

#include "platform/Button.h"

namespace rpg {

namespace {

bool IsVertical(MoveDirection direction) {
    return direction == MoveDirection::Up || direction == MoveDirection::Down;
}

// Screen directions: y grows downwards.
Vec2 Unit(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Up:
            return {0, -1};
        case MoveDirection::Down:
            return {0, 1};
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
    }
    return {};
}

Vec2 Centre(Rect r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// How far a candidate lies in a direction; lower is nearer, negative is not in that direction.
// The distance along the move counts once and the gap between the two rectangles across the move
// twice, so that a button in line wins over a closer one off to the side; a button off to the side
// must lie within about 63 degrees of the direction unless the two overlap across the move.
float Cost(Rect from, Rect to, MoveDirection direction) {
    Vec2 d = Unit(direction);
    Vec2 v = Centre(to) - Centre(from);
    float along = v.x * d.x + v.y * d.y;
    if (along <= 0) return -1;
    bool vertical = IsVertical(direction);
    float fromLow = vertical ? from.x : from.y, fromSize = vertical ? from.width : from.height;
    float toLow = vertical ? to.x : to.y, toSize = vertical ? to.width : to.height;
    float overlap = std::min(fromLow + fromSize, toLow + toSize) - std::max(fromLow, toLow);
    float across = std::abs(vertical ? v.x : v.y);
    if (overlap <= 0 && across > 2 * along) return -1;
    return along + 2 * std::max(0.0f, -overlap);
}

Button* Nearest(const Button& from, MoveDirection direction,
                const std::vector<Button*>& candidates) {
    Button* best = nullptr;
    float bestCost = 0, bestAcross = 0;
    Rect origin = from.ScreenRect();
    for (Button* candidate : candidates) {
        if (candidate == &from || !Selectable(candidate) ||
            candidate->navigation.mode == NavigationMode::None)
            continue;
        Rect r = candidate->ScreenRect();
        float cost = Cost(origin, r, direction);
        if (cost < 0) continue;
        Vec2 v = Centre(r) - Centre(origin);
        float across = std::abs(IsVertical(direction) ? v.x : v.y);
        // Ties go to the one more in line, then to the earlier one in drawing order.
        if (!best || cost < bestCost || (cost == bestCost && across < bestAcross)) {
            best = candidate;
            bestCost = cost;
            bestAcross = across;
        }
    }
    return best;
}

// One move by a button's own settings, whether or not the result can be selected.
Button* Step(const Button& from, MoveDirection direction, const std::vector<Button*>& candidates) {
    const Navigation& nav = from.navigation;
    switch (nav.mode) {
        case NavigationMode::None:
            return nullptr;
        case NavigationMode::Explicit:
            switch (direction) {
                case MoveDirection::Up:
                    return nav.selectOnUp.Get();
                case MoveDirection::Down:
                    return nav.selectOnDown.Get();
                case MoveDirection::Left:
                    return nav.selectOnLeft.Get();
                case MoveDirection::Right:
                    return nav.selectOnRight.Get();
            }
            return nullptr;
        case NavigationMode::Horizontal:
            if (IsVertical(direction)) return nullptr;
            break;
        case NavigationMode::Vertical:
            if (!IsVertical(direction)) return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
    }
    // A button that is not laid out has no place to search from.
    if (!from.IsActiveAndEnabled()) return nullptr;
    return Nearest(from, direction, candidates);
}

}  // namespace

bool Selectable(const Button* button) {
    return button && button->IsActiveAndEnabled() && button->interactable;
}

Button* NavigationTarget(const Button& from, MoveDirection direction,
                         const std::vector<Button*>& candidates) {
    Button* target = Step(from, direction, candidates);
    // Neighbours that cannot be selected pass the move on; a loop of them ends it.
    for (size_t hops = 0; target && !Selectable(target); ++hops) {
        if (hops > candidates.size() + 8) return nullptr;
        target = Step(*target, direction, candidates);
    }
    return target == &from ? nullptr : target;
}

}  // namespace rpg
