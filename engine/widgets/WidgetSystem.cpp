/*
 * Runs the widgets' input once a frame and hands their drawing to the render system. Update goes
 * through taps, touch controls, held buttons, navigation and submit in that order; the tree tells
 * which widget lies at a point, and touch controls pass their state on through the virtual input
 * layer. A single selection, changed through SetSelected, is where navigation starts and what
 * submit clicks. Callbacks may change widgets midway, so taps and moves prepare the tree again
 * before they look anything up.
 */
#include "engine/widgets/WidgetSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/widgets/FontAssets.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"
#include "platform/ValueBar.h"

namespace rpg {

namespace {

// A stick or pad pushed this far is a move.
constexpr float kMoveThreshold = 0.5f;

void Install(Engine& engine) {
    RegisterFontAssets(engine.Content());
    engine.AddSubsystem(std::make_unique<WidgetSystem>(engine));
}

// Its value is not read; initializing it is what registers Install.
[[maybe_unused]] const bool installed = RegisterEngineModule(Install);

template <class Visit>
void ForEachComponent(SceneObject& object, Visit visit) {
    // A callback may add components; those added wait for the next change.
    for (size_t i = 0, n = object.Components().size(); i < n && i < object.Components().size(); ++i)
        if (Component* c = object.Components()[i].get(); c->IsActiveAndEnabled()) visit(*c);
}

}  // namespace

WidgetSystem& WidgetSystem::Of(Engine& engine) {
    return *engine.FindSubsystem<WidgetSystem>();
}

void WidgetSystem::AddCanvas(Canvas& canvas) {
    tree.CanvasEnabled(canvas);
    // A canvas added twice keeps its first drawer. Elements of an unordered_map stay in place when
    // it grows, so the drawer handed to the render system does not move until RemoveCanvas erases
    // it.
    auto [it, added] = drawers.try_emplace(&canvas, *this, canvas);
    RenderSystem::Of(engine).AddScreenDrawer(canvas, it->second);
}

void WidgetSystem::RemoveCanvas(Canvas& canvas) {
    tree.CanvasDisabled(canvas);
    // The render system has to let go of the drawer before the map destroys it.
    RenderSystem::Of(engine).RemoveScreenDrawer(canvas);
    drawers.erase(&canvas);
}

void WidgetSystem::CanvasDrawer::DrawScreen(ScreenList& list) {
    // Every canvas registers, but they draw together, by order, at the first one's place.
    if (system.tree.FirstInHierarchy() != &canvas) return;
    system.tree.Prepare();
    // The fill amounts have to be in place before Draw, which may reuse a kept drawing if its
    // widgets report that they look as before.
    for (ValueBar* bar : system.tree.ValueBars())
        if (Image* fill = bar->fill.Get()) fill->fillAmount = bar->Normalized();
    system.tree.Draw(list);
}

void WidgetSystem::AddOwner(SelectionOwner& owner) {
    // Keeps the owners sorted by creation whatever order they are enabled in, so the front one,
    // which Settings takes, is the oldest.
    owners.insert(std::upper_bound(owners.begin(), owners.end(), &owner,
                                   [](const SelectionOwner* a, const SelectionOwner* b) {
                                       return a->CreationOrder() < b->CreationOrder();
                                   }),
                  &owner);
}

void WidgetSystem::RemoveOwner(SelectionOwner& owner) {
    std::erase(owners, &owner);
}

const SelectionOwner& WidgetSystem::Settings() const {
    // Stands in while no owner is registered, so callers get a reference they need not test.
    static const SelectionOwner defaults;
    return owners.empty() ? defaults : *owners.front();
}

// ---- Selection ---------------------------------------------------------------------------------

void WidgetSystem::SetSelected(SceneObject* object) {
    // Called from an OnSelect or OnDeselect callback, this only notes the wish, and the outer call
    // carries it out once the callbacks have returned. Of several such calls the last one wins.
    if (notifying) {
        pending = object;
        pendingSelection = true;
        return;
    }
    Select(object);
    // Each round's callbacks may ask for yet another selection, so this goes on until none does.
    while (pendingSelection) {
        pendingSelection = false;
        Select(pending.Get());
    }
}

void WidgetSystem::Select(SceneObject* object) {
    SceneObject* previous = selected.Get();
    if (previous == object) return;
    // Stored before the callbacks run, so that they already see the new selection.
    selected = object;
    notifying = true;
    if (previous) ForEachComponent(*previous, [](Component& c) { c.OnDeselect(); });
    if (object) ForEachComponent(*object, [](Component& c) { c.OnSelect(); });
    notifying = false;
}

// ---- Frame -------------------------------------------------------------------------------------

void WidgetSystem::Update() {
    if (updatedFrame == engine.Frame()) return;
    // Marked before the handlers run, so a callback that leads back here in the same frame returns
    // at once.
    updatedFrame = engine.Frame();
    const SelectionOwner& settings = Settings();
    HandleTaps();
    HandleTouchControls();
    HandleHeldButtons(settings);
    HandleNavigation(settings);
    HandleSubmit(settings);
}

void WidgetSystem::HandleTaps() {
    const std::vector<Vec2>& taps = engine.Input().Taps();
    for (size_t i = 0; i < taps.size(); ++i) {
        // A click may have changed the widgets.
        tree.Prepare();
        if (Button* button = tree.ButtonAt(taps[i])) button->Click();
    }
}

void WidgetSystem::HandleTouchControls() {
    const auto& fingers = engine.Input().Fingers();
    // Without a finger nothing here or in the held buttons asks where a widget lies: the
    // layout can wait for the drawing.
    if (fingers.empty())
        tree.PrepareStructure();
    else
        tree.Prepare();
    const auto& sticks = tree.TouchSticks();
    for (TouchStick* stick : sticks) {
        // A finger missing from the list counts as lifted. Release sets finger to -1, which lets
        // the stick take a new finger further down in the same frame.
        if (stick->finger >= 0) {
            auto it = std::find_if(fingers.begin(), fingers.end(),
                                   [stick](const auto& f) { return f.id == stick->finger; });
            if (it == fingers.end() || it->ended)
                stick->Release();
            else
                stick->Follow(it->point);
        }
        if (stick->finger >= 0) continue;
        for (const auto& finger : fingers) {
            // Two sticks do not share a finger: where they overlap, the first in the list takes
            // it. The finger must also have gone down on the stick, so one that slides onto it is
            // not taken.
            bool taken = std::any_of(sticks.begin(), sticks.end(), [&finger](const TouchStick* s) {
                return s->finger == finger.id;
            });
            if (finger.began && !finger.ended && !taken && stick->Shows(finger.start)) {
                stick->finger = finger.id;
                stick->Follow(finger.point);
                break;
            }
        }
    }
    const auto& buttons = tree.TouchButtons();
    for (TouchButton* button : buttons) {
        button->held = false;
        if (!button->fingersSlideOn) AdoptFingers(*button);
        // A finger lifted since the last frame still counts once if it also went down since.
        for (const auto& finger : fingers) {
            if ((finger.ended && !finger.began) || !button->Shows(finger.point)) continue;
            // With fingersSlideOn it is enough that the finger is over the button; otherwise it
            // must be one that AdoptFingers took.
            if (button->fingersSlideOn ||
                std::count(button->fingers.begin(), button->fingers.end(), finger.id) > 0)
                button->held = true;
        }
        // Names are entered once and stay, so a name whose buttons have all gone still gets its
        // release written below.
        if (std::none_of(touchNames.begin(), touchNames.end(),
                         [button](const TouchName& n) { return n.name == button->button; }))
            touchNames.push_back({button->button, false});
    }
    // Touch buttons that feed one name hold it together; only changes are written, so that
    // other sources of the virtual layer are left alone.
    for (TouchName& entry : touchNames) {
        bool down = std::any_of(buttons.begin(), buttons.end(), [&entry](const TouchButton* b) {
            return b->held && b->button == entry.name;
        });
        if (down == entry.down) continue;
        VirtualInput::SetButton(entry.name, down);
        entry.down = down;
    }
}

// The button follows the fingers that went down on it: it keeps those still on the screen and
// takes those that went down on it since the last frame (a lifted one has its last say then),
// if the player could see it then: it was shown in an earlier frame than this one.
void WidgetSystem::AdoptFingers(TouchButton& button) {
    const auto& fingers = engine.Input().Fingers();
    // Fingers that just began are dropped too, since the loop below takes them afresh. That way an
    // id is not listed twice, and a reused id does not carry over to a new touch.
    std::erase_if(button.fingers, [&fingers](int id) {
        return std::none_of(fingers.begin(), fingers.end(),
                            [id](const auto& f) { return f.id == id && !f.began && !f.ended; });
    });
    if (button.shownInFrame >= engine.Frame()) return;
    for (const auto& finger : fingers)
        if (finger.began && button.Shows(finger.start)) button.fingers.push_back(finger.id);
}

void WidgetSystem::ReleaseTouchButton(const std::string& name) {
    for (TouchName& entry : touchNames) {
        if (entry.name != name || !entry.down) continue;
        VirtualInput::SetButton(name, false);
        entry.down = false;
    }
}

void WidgetSystem::HandleHeldButtons(const SelectionOwner& settings) {
    for (Button* button : tree.Buttons())
        button->held = false;
    // ButtonAt needs a laid-out tree, and HandleTouchControls has just prepared one if there is a
    // finger.
    for (const auto& finger : engine.Input().Fingers()) {
        if (finger.ended) continue;
        if (Button* button = tree.ButtonAt(finger.point)) button->held = true;
    }
    SceneObject* object = selected.Get();
    Button* current = object ? object->GetComponent<Button>() : nullptr;
    if (!current) return;
    for (const std::string& name : settings.submitButtons)
        if (Input::ButtonHeld(name)) current->held = true;
}

void WidgetSystem::HandleNavigation(const SelectionOwner& settings) {
    float h = Input::AxisRaw(settings.horizontalAxis), v = Input::AxisRaw(settings.verticalAxis);
    if (std::max(std::abs(h), std::abs(v)) < kMoveThreshold) {
        // Coming back to rest clears this, so the next push moves at once instead of waiting for
        // the repeat.
        moving = false;
        return;
    }
    // An exact diagonal counts as vertical.
    MoveDirection direction = std::abs(h) > std::abs(v)
                                  ? (h > 0 ? MoveDirection::Right : MoveDirection::Left)
                                  : (v > 0 ? MoveDirection::Up : MoveDirection::Down);
    double now = engine.Now();
    // With a delay of 0.5 and an interval of 0.1, a push at 10.0 moves at 10.0, 10.5, 10.6 and so
    // on. A change of direction starts over.
    if (!moving || direction != lastMove) {
        moving = true;
        lastMove = direction;
        nextMoveAt = now + settings.repeatDelay;
        Move(direction);
    } else if (now + 1e-6 >= nextMoveAt) {
        // Counted from the planned time, so that slightly late frames do not slow the repeat.
        // After a long frame the missed moves are dropped: due at 10.5 but reached at 10.75, the
        // next move comes at 10.85 and not at 10.6.
        nextMoveAt += settings.repeatInterval;
        if (nextMoveAt <= now) nextMoveAt = now + settings.repeatInterval;
        Move(direction);
    }
}

void WidgetSystem::Move(MoveDirection direction) {
    SceneObject* object = selected.Get();
    if (!object || !object->ActiveInHierarchy()) return;
    Button* from = object->GetComponent<Button>();
    if (!from) return;
    tree.Prepare();
    const std::vector<Button*>* candidates = &tree.Buttons();
    std::vector<Button*> inScope;
    if (SceneObject* window = scope.Get()) {
        // Climbs from each button to the root, so the window's own button counts as inside it too.
        for (Button* button : *candidates)
            for (const SceneObject* at = &button->Owner(); at; at = at->Parent())
                if (at == window) {
                    inScope.push_back(button);
                    break;
                }
        candidates = &inScope;
    }
    if (Button* target = NavigationTarget(*from, direction, *candidates))
        SetSelected(&target->Owner());
}

void WidgetSystem::HandleSubmit(const SelectionOwner& settings) {
    bool pressed = std::any_of(settings.submitButtons.begin(), settings.submitButtons.end(),
                               [](const std::string& name) { return Input::ButtonPressed(name); });
    if (!pressed) return;
    // Read after navigation, so a move and a submit in one frame click the newly selected button.
    SceneObject* object = selected.Get();
    if (Button* button = object ? object->GetComponent<Button>() : nullptr) button->Click();
}

}  // namespace rpg
