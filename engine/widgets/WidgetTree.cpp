/*
 * Keeps a flat list of the widget objects below the outermost canvases and uses it for layout,
 * drawing and taps. Parents come before their children and a node's end is the index just past its
 * subtree, so a subtree is a plain range. Prepare checks the list against the hierarchy, rebuilds
 * it if they differ and lays out what changed; Draw and ButtonAt read the result and must come
 * after it. In a rebuild, canvases whose trees stayed the same are copied from the last build
 * along with their kept drawings.
 */
#include "engine/widgets/WidgetTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/render/ScreenList.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/ListLayout.h"
#include "platform/RectLayout.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"
#include "platform/ValueBar.h"

namespace rpg {

namespace {

constexpr Rect kCanvasRect{0, 0, Canvas::width, Canvas::height};

// Layout boxes have y growing upwards, screen rectangles downwards. On a canvas 1000 high, a box
// at y 100 with height 50 lands at 1000 - 100 - 50 = 850.
Rect ToScreen(Rect box) {
    return {box.x, Canvas::height - box.y - box.height, box.width, box.height};
}

// Rectangles that lie apart give a width or height of 0, not a negative one.
Rect Intersection(Rect a, Rect b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// A new height for a box whose pivot stays where it is.
Rect WithHeight(Rect box, float height, float pivotY) {
    // A pivot of 1 keeps the top edge: a box at y 100 with height 50 has it at 150, so a height of
    // 80 gives y 70.
    float pivot = box.y + box.height * pivotY;
    return {box.x, pivot - height * pivotY, box.width, height};
}

int Depth(const SceneObject* object) {
    int depth = 0;
    for (; object->Parent(); object = object->Parent())
        ++depth;
    return depth;
}

bool CanvasBefore(const Canvas* a, const Canvas* b) {
    // A lower order draws first; equal orders fall back on the place in the hierarchy.
    if (a->order != b->order) return a->order < b->order;
    return DrawnBefore(a->Owner(), b->Owner());
}

// What a component is to the tree, found by casts once per class: a rebuild asks for every
// component below the canvases, and casts cost more than the rest of the rebuild.
// In bits, so that a copy is one small word: a copy byte by byte stalls the load that reads it.
struct Roles {
    bool widget : 1 = false, canvas : 1 = false, layout : 1 = false, list : 1 = false;
    bool grid : 1 = false, scroll : 1 = false, image : 1 = false, button : 1 = false;
    bool touchButton : 1 = false, touchStick : 1 = false, valueBar : 1 = false;
};

Roles Classify(const Component& component) {
    Roles roles;
    // The casts below start from this pointer, and casting null gives null, so a component that is
    // no widget has every role false.
    auto* widget = dynamic_cast<const Widget*>(&component);
    roles.widget = widget != nullptr;
    roles.canvas = dynamic_cast<const Canvas*>(widget) != nullptr;
    roles.layout = dynamic_cast<const RectLayout*>(widget) != nullptr;
    roles.list = dynamic_cast<const ListLayout*>(widget) != nullptr;
    roles.grid = dynamic_cast<const GridLayout*>(widget) != nullptr;
    roles.scroll = dynamic_cast<const ScrollView*>(widget) != nullptr;
    roles.image = dynamic_cast<const Image*>(widget) != nullptr;
    roles.button = dynamic_cast<const Button*>(widget) != nullptr;
    roles.touchButton = dynamic_cast<const TouchButton*>(widget) != nullptr;
    roles.touchStick = dynamic_cast<const TouchStick*>(widget) != nullptr;
    roles.valueBar = dynamic_cast<const ValueBar*>(widget) != nullptr;
    return roles;
}

// By class, in an open-addressed table kept at most half full; past that (hundreds of widget
// classes) the casts decide each time.
Roles RolesOf(const Component& component) {
    struct Entry {
        const std::type_info* type = nullptr;
        Roles roles;
    };
    constexpr size_t kSize = 256;
    static Entry table[kSize];
    static size_t used = 0;
    const std::type_info* type = &typeid(component);
    // The multiplication spreads the address bits and the shift keeps the top 8, which gives an
    // index from 0 to 255. This depends on kSize being 256.
    size_t i = size_t((uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9E3779B97F4A7C15u) >> 56);
    // The search ends because at least half of the slots stay empty.
    while (table[i].type && table[i].type != type)
        i = (i + 1) % kSize;
    if (table[i].type) return table[i].roles;
    Roles roles = Classify(component);
    // Lets in at most 128 classes.
    if (2 * (used + 1) <= kSize) {
        table[i] = {type, roles};
        ++used;
    }
    return roles;
}

// As GetComponent<Canvas>() finds it: the first that is not being destroyed.
const Component* FirstCanvas(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (RolesOf(*component).canvas && !Engine::IsDestroyed(*component)) return component.get();
    return nullptr;
}

bool IsNested(const Canvas& canvas) {
    // Only an active outer canvas makes this one nested; below a disabled canvas it stands on its
    // own.
    for (const SceneObject* p = canvas.Owner().Parent(); p; p = p->Parent())
        if (const Component* outer = FirstCanvas(*p); outer && outer->IsActiveAndEnabled())
            return true;
    return false;
}

// Images first, then texts, then clips; widgets that draw nothing last.
int DrawKey(int rank) {
    // Counts on real ranks staying below 1 << 20, or widgets that draw nothing would be sorted
    // among them.
    return rank < 0 ? 1 << 20 : rank;
}

// The rows of a list or grid: its direct children that have a RectLayout.
template <class Nodes, class Visit>
void ForEachRow(Nodes& nodes, int index, Visit visit) {
    const auto& node = nodes[size_t(index)];
    // Jumps from subtree to subtree. An object without widgets has no node, so nodes of its
    // children turn up here as well; the test on Parent leaves them out.
    for (int j = index + 1; j < node.end; j = nodes[size_t(j)].end)
        if (auto& child = nodes[size_t(j)]; child.layout && child.object->Parent() == node.object)
            visit(child);
}

}  // namespace

// Lifts the deeper object to the depth of the other, then climbs with both until they are
// siblings. An object compared with itself gives false, as sorting requires.
bool DrawnBefore(const SceneObject& a, const SceneObject& b) {
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int depthA = Depth(x), depthB = Depth(y);
    for (int d = depthA; d > depthB; --d)
        x = x->Parent();
    for (int d = depthB; d > depthA; --d)
        y = y->Parent();
    if (x == y) return depthA < depthB;  // an object draws before what lies below it
    // Objects under different roots climb until both parents are null, and then the roots' sibling
    // indexes decide.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

void WidgetTree::WidgetEnabled(Widget& widget) {
    Touch(widget);
}

void WidgetTree::WidgetDisabled(Widget& widget) {
    Touch(widget);
}

void WidgetTree::CanvasEnabled(Canvas& canvas) {
    canvases.push_back(&canvas);
    Touch(canvas);
    firstKnown = false;
}

void WidgetTree::CanvasDisabled(Canvas& canvas) {
    std::erase(canvases, &canvas);
    Touch(canvas);
    // firstCanvas may be this very canvas, so it has to be found anew.
    firstKnown = false;
}

// An object gone since needs no note: it left its canvas's tree, which changed that tree.
void WidgetTree::Touch(const Widget& widget) {
    // This alone forces the rebuild; the notes below only decide which canvases it may copy.
    dirty = true;
    if (touchedAll) return;
    SceneObject* object = &widget.Owner();
    // Its hierarchy changed since every match, as it does when a screen is shown: the canvas
    // above it, whose revision counts the change too, is built anew without a note.
    if (object->HierarchyRevision() > matchedLatest) return;
    // Looks only at the last note. Duplicates further back do no harm, since FindTouched removes
    // them.
    if (!touched.empty() && touched.back().Get() == object) return;
    constexpr size_t kFewObjects = 64;
    if (touched.size() < kFewObjects) {
        touched.emplace_back(object);
        return;
    }
    // Past 64 notes every canvas counts as touched, and the rebuild visits them all.
    touchedAll = true;
    touched.clear();
}

void WidgetTree::FindTouched() {
    // Collects the noted objects with all their ancestors, so that a canvas counts as touched if
    // anything below it was. Touched searches the list by halves, so it has to be sorted.
    touchedAbove.clear();
    for (const Ref<SceneObject>& object : touched)
        for (const SceneObject* o = object.Get(); o; o = o->Parent())
            touchedAbove.push_back(o);
    std::sort(touchedAbove.begin(), touchedAbove.end());
    touchedAbove.erase(std::unique(touchedAbove.begin(), touchedAbove.end()), touchedAbove.end());
}

bool WidgetTree::Touched(const SceneObject& object) const {
    return touchedAll || std::binary_search(touchedAbove.begin(), touchedAbove.end(), &object);
}

const Canvas* WidgetTree::FirstInHierarchy() const {
    // Every canvas asks in every frame.
    if (firstKnown && firstFoundAt == SceneObject::OrderRevision()) return firstCanvas;
    const Canvas* first = nullptr;
    for (const Canvas* canvas : canvases)
        if (!first || DrawnBefore(canvas->Owner(), first->Owner())) first = canvas;
    firstCanvas = first;
    firstFoundAt = SceneObject::OrderRevision();
    firstKnown = true;
    return first;
}

void WidgetTree::Prepare(bool forceLayout) {
    PrepareStructure();
    // A forced layout does everything. Otherwise canvases that a rebuild marked are laid out
    // whole, and then whatever else has changed settings.
    if (forceLayout) {
        Layout(0, built.nodes.size());
        std::fill(built.layoutDue.begin(), built.layoutDue.end(), false);
        anyLayoutDue = false;
        return;
    }
    if (anyLayoutDue) {
        for (size_t c = 0; c < canvasNodes.size(); ++c) {
            if (!built.layoutDue[c]) continue;
            Layout(canvasNodes[c], size_t(built.nodes[canvasNodes[c]].end));
            built.layoutDue[c] = false;
        }
        anyLayoutDue = false;
    }
    LayoutChanges();
}

void WidgetTree::PrepareStructure() {
    if (!StructureMatches()) Rebuild();
}

// ---- Structure ---------------------------------------------------------------------------------

bool WidgetTree::CanvasesMatch() const {
    // Comparing neighbours is enough, because the order is transitive.
    for (size_t i = 1; i < built.sortedCanvases.size(); ++i)
        if (CanvasBefore(built.sortedCanvases[i], built.sortedCanvases[i - 1])) return false;
    return true;
}

// Every change to a widget marks the tree; what moves objects around does not, so after the
// hierarchy below a canvas changed a frame walks it and compares it with the list.
bool WidgetTree::StructureMatches() {
    if (dirty) return false;
    // Compared in each check, because scrolledBy was set from the content found at the last
    // rebuild.
    for (int index : scrollNodes)
        if (const Node& node = built.nodes[size_t(index)];
            node.scroll->content.Get() != node.scrollContent)
            return false;
    // The canvases' sequence needs a check only if one of their orders or the hierarchy's order
    // revision has changed.
    bool ordersKept = SceneObject::OrderRevision() == matchedOrder;
    for (size_t i = 0; i < built.sortedCanvases.size(); ++i)
        ordersKept = ordersKept && built.sortedCanvases[i]->order == sortedOrders[i];
    if (!ordersKept && !CanvasesMatch()) return false;
    // The node expected next. It has to arrive exactly at the end of the list; stopping short
    // means that the list holds nodes which are no longer there.
    size_t next = 0;
    for (size_t i = 0; i < built.sortedCanvases.size(); ++i) {
        const SceneObject& root = built.sortedCanvases[i]->Owner();
        if (root.HierarchyRevision() == built.matchedSubtrees[i] && next < built.nodes.size() &&
            built.nodes[next].object == &root) {
            next = size_t(built.nodes[next].end);  // the canvas's own node spans its tree
            continue;
        }
        // The walk must take the canvas's own nodes and no fewer: a rebuild trusts what matched.
        size_t start = next;
        if (!ObjectMatches(root, -1, next) || start >= built.nodes.size() ||
            next != size_t(built.nodes[start].end))
            return false;
        // Notes that the walk succeeded, so the next check can skip this canvas in one step.
        built.matchedSubtrees[i] = root.HierarchyRevision();
        matchedLatest = std::max(matchedLatest, built.matchedSubtrees[i]);
    }
    if (next != built.nodes.size()) return false;
    // The sequence held, so the new orders are taken over without a rebuild: two canvases with
    // orders 1 and 5 that now have 2 and 5 leave the list right.
    for (size_t i = 0; i < built.sortedCanvases.size(); ++i)
        sortedOrders[i] = built.sortedCanvases[i]->order;
    matchedOrder = SceneObject::OrderRevision();
    return true;
}

// An object that is no node must have no widget: one moved in while active enabled none.
bool WidgetTree::ObjectMatches(const SceneObject& object, int parent, size_t& next) const {
    // An object without a node hands its parent's index on to its children, just as Visit does
    // when it builds the list.
    int self = parent;
    // Only addresses are compared: a node's object cannot go without its widgets marking the tree.
    if (next < built.nodes.size() && built.nodes[next].object == &object) {
        if (built.nodes[next].parent != parent) return false;
        // Moves on before the children are compared, since their nodes follow directly.
        self = int(next++);
    } else {
        for (const auto& component : object.Components())
            if (component->IsActiveAndEnabled() && RolesOf(*component).widget) return false;
    }
    // Must take the children in the same order and with the same activity test as Visit, or a
    // correct list would not match.
    for (const SceneObject* child : object.Children())
        if (child->ActiveInHierarchy() && !ObjectMatches(*child, self, next)) return false;
    return true;
}

void WidgetTree::Rebuild() {
    // The lists go aside whole (keeping their room) and come back filled anew.
    std::swap(built, last);
    built.Clear();
    sortedOrders.clear();
    for (Canvas* canvas : canvases)
        if (!IsNested(*canvas)) built.sortedCanvases.push_back(canvas);
    std::sort(built.sortedCanvases.begin(), built.sortedCanvases.end(), CanvasBefore);
    canvasNodes.clear();
    // Has to come before the loop, in which Unchanged asks Touched.
    FindTouched();
    for (Canvas* canvas : built.sortedCanvases) {
        sortedOrders.push_back(canvas->order);
        built.matchedSubtrees.push_back(canvas->Owner().HierarchyRevision());
        matchedLatest = std::max(matchedLatest, built.matchedSubtrees.back());
        canvasNodes.push_back(built.nodes.size());
        // Taken before the canvas adds anything. Together with the closing slice after the loop,
        // slices c and c + 1 bound canvas c in each of the lists.
        built.slices.push_back(Here());
        if (int before = Unchanged(*canvas); before >= 0) {
            Reuse(size_t(before));
            // Can be moved instead of copied, since the next rebuild clears what last holds now.
            built.kept.push_back(std::move(last.kept[size_t(before)]));
            // PrepareStructure can run without a layout after it, so a layout still owed from the
            // last build stays owed.
            built.layoutDue.push_back(last.layoutDue[size_t(before)]);
        } else {
            // The new nodes have no boxes yet and no drawing to reuse, so the canvas gets a full
            // layout and an empty kept entry.
            Visit(canvas->Owner(), -1);
            built.kept.emplace_back();
            built.layoutDue.push_back(true);
        }
        anyLayoutDue = anyLayoutDue || built.layoutDue.back();
    }
    built.slices.push_back(Here());
    touched.clear();
    touchedAll = false;
    // Needed even if every canvas was copied, because these lists hold node indexes, which shift
    // from build to build.
    IndexNodes();
    dirty = false;
    matchedOrder = SceneObject::OrderRevision();
}

void WidgetTree::Built::Clear() {
    nodes.clear();
    widgets.clear();
    buttons.clear();
    touchButtons.clear();
    touchSticks.clear();
    valueBars.clear();
    sortedCanvases.clear();
    matchedSubtrees.clear();
    slices.clear();
    kept.clear();
    layoutDue.clear();
}

WidgetTree::Slice WidgetTree::Here() const {
    return {built.nodes.size(),        built.widgets.size(),     built.buttons.size(),
            built.touchButtons.size(), built.touchSticks.size(), built.valueBars.size()};
}

// The canvas's place in the last build if its tree stands as it was then: no object below it
// moved, came, went or changed its activity, and no widget below it came or went. A scroll
// view's content is looked up anew.
int WidgetTree::Unchanged(const Canvas& canvas) const {
    auto at = std::find(last.sortedCanvases.begin(), last.sortedCanvases.end(), &canvas);
    if (at == last.sortedCanvases.end()) return -1;
    auto index = size_t(at - last.sortedCanvases.begin());
    // StructureMatches updates this revision after a successful walk, so a hierarchy change that
    // left the list right does not prevent the copy.
    if (last.matchedSubtrees[index] != canvas.Owner().HierarchyRevision() ||
        Touched(canvas.Owner()))
        return -1;
    // A copied node would keep its old scrolledBy, so a canvas with a scroll view is visited anew.
    for (size_t i = last.slices[index].nodes; i < last.slices[index + 1].nodes; ++i)
        if (last.nodes[i].scroll) return -1;
    return int(index);
}

void WidgetTree::Reuse(size_t canvas) {
    const Slice& from = last.slices[canvas];
    const Slice& to = last.slices[canvas + 1];
    // Nodes refer to each other and to their widgets by absolute index, so a canvas that lands
    // elsewhere needs them shifted. If it stood at nodes 10 to 14 and now starts at 4, the shift
    // is -6 and its end goes from 15 to 9.
    auto nodeShift = ptrdiff_t(built.nodes.size()) - ptrdiff_t(from.nodes);
    auto widgetShift = ptrdiff_t(built.widgets.size()) - ptrdiff_t(from.widgets);
    for (size_t i = from.nodes; i < to.nodes; ++i) {
        Node& node = built.nodes.emplace_back(last.nodes[i]);
        // The canvas's own node has parent -1, which is not an index and must stay as it is.
        if (node.parent >= 0) node.parent = int(node.parent + nodeShift);
        node.end = int(node.end + nodeShift);
        node.widgetsBegin = uint32_t(node.widgetsBegin + widgetShift);
        node.drawEnd = uint32_t(node.drawEnd + widgetShift);
        node.widgetsEnd = uint32_t(node.widgetsEnd + widgetShift);
    }
    auto copy = [](auto& into, const auto& list, size_t begin, size_t end) {
        into.insert(into.end(), list.begin() + ptrdiff_t(begin), list.begin() + ptrdiff_t(end));
    };
    copy(built.widgets, last.widgets, from.widgets, to.widgets);
    copy(built.buttons, last.buttons, from.buttons, to.buttons);
    copy(built.touchButtons, last.touchButtons, from.touchButtons, to.touchButtons);
    copy(built.touchSticks, last.touchSticks, from.touchSticks, to.touchSticks);
    copy(built.valueBars, last.valueBars, from.valueBars, to.valueBars);
}

void WidgetTree::Visit(SceneObject& object, int parent) {
    int self = parent;
    // Sets self to a new node if the object has an active widget. Otherwise self stays the
    // parent's index, and the children hang from the nearest ancestor that has a node.
    AddWidgets(object, self, parent);
    for (SceneObject* child : object.Children())
        if (child->ActiveInHierarchy()) Visit(*child, self);
    // Known only now that the children are in. The node is looked up by index because adding them
    // may have moved the whole vector.
    if (self != parent) built.nodes[size_t(self)].end = int(built.nodes.size());
}

void WidgetTree::AddWidgets(SceneObject& object, int& self, int parent) {
    int images = 0;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        Roles roles = RolesOf(*component);
        if (!roles.widget) continue;
        auto* widget = static_cast<Widget*>(component.get());
        // While the two are equal the object has no node yet; its first active widget creates one.
        if (self == parent) {
            self = int(built.nodes.size());
            // Copied from a blank one: zeroing a new node in place takes a slow string store.
            static const Node blank;
            Node& added = built.nodes.emplace_back(blank);
            added.object = &object;
            added.parent = parent;
            added.widgetsBegin = uint32_t(built.widgets.size());
        }
        Node& node = built.nodes[size_t(self)];
        built.widgets.push_back(widget);
        if (roles.canvas) node.canvas = static_cast<Canvas*>(widget);
        // Where an object has several of a kind the node keeps the first, while the lists of
        // buttons, touch controls and value bars take them all.
        if (roles.layout && !node.layout) node.layout = static_cast<RectLayout*>(widget);
        if (roles.list && !node.list) node.list = static_cast<ListLayout*>(widget);
        if (roles.grid && !node.grid) node.grid = static_cast<GridLayout*>(widget);
        if (roles.scroll && !node.scroll) node.scroll = static_cast<ScrollView*>(widget);
        if (roles.image) {
            if (!node.image) node.image = static_cast<Image*>(widget);
            ++images;
        }
        if (roles.button) {
            if (!node.button) node.button = static_cast<Button*>(widget);
            built.buttons.push_back(static_cast<Button*>(widget));
        }
        if (roles.touchButton) {
            node.touchControl = true;
            built.touchButtons.push_back(static_cast<TouchButton*>(widget));
        }
        if (roles.touchStick) {
            node.touchControl = true;
            built.touchSticks.push_back(static_cast<TouchStick*>(widget));
        }
        if (roles.valueBar) built.valueBars.push_back(static_cast<ValueBar*>(widget));
    }
    if (self == parent) return;
    Node& node = built.nodes[size_t(self)];
    node.widgetsEnd = uint32_t(built.widgets.size());
    auto begin = built.widgets.begin() + node.widgetsBegin,
         end = built.widgets.begin() + node.widgetsEnd;
    // Each widget's rank asked once, and the few of the node sorted by it, equal ranks keeping
    // their order.
    ranked.clear();
    for (auto it = begin; it != end; ++it)
        ranked.push_back({(*it)->DrawRank(), *it});
    // An insertion sort that passes only strictly greater keys. Ranks 2, -1 and 0 come out as 0, 2
    // and -1.
    for (size_t i = 1; i < ranked.size(); ++i)
        for (size_t at = i; at > 0 && DrawKey(ranked[at].first) < DrawKey(ranked[at - 1].first);
             --at)
            std::swap(ranked[at], ranked[at - 1]);
    for (size_t i = 0; i < ranked.size(); ++i)
        built.widgets[node.widgetsBegin + i] = ranked[i].second;
    // The widgets that draw now come first, so drawEnd stops at the first negative rank and splits
    // the node's range in two.
    node.drawEnd = node.widgetsBegin;
    while (node.drawEnd < node.widgetsEnd && ranked[node.drawEnd - node.widgetsBegin].first >= 0)
        ++node.drawEnd;
    if (images == 1) {
        // Without a button on the object this sets null, which also clears a button that was there
        // at an earlier build.
        node.image->looks = node.button;
        return;
    }
    for (auto it = begin; it != end && images > 1; ++it)
        if (RolesOf(**it).image) static_cast<Image*>(*it)->looks = node.button;
}

// The scroll views' contents, what a frame compares for a layout and for a kept drawing.
void WidgetTree::IndexNodes() {
    scrollNodes.clear();
    placed.clear();
    arranging.clear();
    drawing.clear();
    canvasDrawing.clear();
    for (size_t c = 0; c < canvasNodes.size(); ++c) {
        // Canvas c's drawing widgets run from canvasDrawing[c] up to canvasDrawing[c + 1]; the
        // push after the loop closes the last canvas.
        canvasDrawing.push_back(drawing.size());
        for (size_t i = canvasNodes[c]; i < size_t(built.nodes[canvasNodes[c]].end); ++i)
            drawing.insert(drawing.end(), built.widgets.begin() + built.nodes[i].widgetsBegin,
                           built.widgets.begin() + built.nodes[i].drawEnd);
    }
    canvasDrawing.push_back(drawing.size());
    for (size_t i = 0; i < built.nodes.size(); ++i) {
        if (built.nodes[i].layout) placed.push_back({built.nodes[i].layout, int(i)});
        if (built.nodes[i].list || built.nodes[i].grid || built.nodes[i].scroll)
            arranging.push_back(int(i));
        if (!built.nodes[i].scroll) continue;
        scrollNodes.push_back(int(i));
        built.nodes[i].scrollContent = built.nodes[i].scroll->content.Get();
        // The search stays inside the view's own subtree. Its nodes come after the view, so Layout
        // has the view's box ready when it reaches the content.
        for (int j = int(i) + 1; j < built.nodes[i].end; ++j)
            if (built.nodes[size_t(j)].layout == built.nodes[i].scrollContent)
                built.nodes[size_t(j)].scrolledBy = int(i);
    }
}

// ---- Layout ------------------------------------------------------------------------------------

bool WidgetTree::SettingsChanged(const Node& node) {
    // A component that the object lacks counts as unchanged.
    return (node.layout && !node.layout->LaidOutAsIs()) ||
           (node.list && node.list->Current() != node.list->laidOut) ||
           (node.grid && node.grid->Current() != node.grid->laidOut) ||
           (node.scroll && node.scroll->verticalPosition != node.scroll->laidOut);
}

// Lays out again only below what changed: a node's rectangle follows from its parent's and its
// own settings, except that lists and grids place (and may fit) their rows, so a change in a row
// is laid out from the outermost list or grid that holds it.
void WidgetTree::LayoutChanges() {
    changed.clear();
    for (const Placed& entry : placed)
        if (!entry.layout->LaidOutAsIs()) changed.push_back(entry.node);
    // A node with both a RectLayout and a list can be entered twice; the test against done drops
    // the second.
    for (int index : arranging)
        if (SettingsChanged(built.nodes[size_t(index)])) changed.push_back(index);
    if (changed.empty()) return;
    // Puts parents before their children, so that laying out a parent also covers the changes
    // below it.
    std::sort(changed.begin(), changed.end());
    size_t done = 0;  // the nodes before it are laid out
    for (int index : changed) {
        if (size_t(index) < done) continue;
        size_t from = size_t(index);
        for (int p = built.nodes[from].parent;
             p >= 0 && (built.nodes[size_t(p)].list || built.nodes[size_t(p)].grid);
             p = built.nodes[from].parent)
            from = size_t(p);
        // If nodes 7 and 9 changed and 7 is a row of the list at 5, which ends at 12 and is in no
        // other list or grid, nodes 5 to 11 are laid out once and 9 is skipped.
        done = size_t(built.nodes[from].end);
        Layout(from, done);
    }
}

void WidgetTree::Layout(size_t from, size_t to) {
    // Cleared in a pass of its own, because lists and grids set it on rows further along while the
    // main loop runs. Starting at a row would therefore lose the place its list gave it, which is
    // why LayoutChanges climbs first.
    for (size_t i = from; i < to; ++i)
        built.nodes[i].driven = false;
    // A parent comes before its children, so its box and childClip are ready. A parent ahead of
    // the range keeps those of an earlier layout.
    for (size_t i = from; i < to; ++i) {
        Node& node = built.nodes[i];
        const Node* parent = node.parent < 0 ? nullptr : &built.nodes[size_t(node.parent)];
        Rect outer = parent ? parent->box : kCanvasRect;
        node.clip = parent ? parent->childClip : kCanvasRect;
        Rect box = outer;
        // A canvas fills the whole screen whatever surrounds it, and a row keeps the box its list
        // or grid set instead of using its own placement. A node with none of these fills its
        // parent's box.
        if (node.canvas)
            box = kCanvasRect;
        else if (node.driven)
            box = node.box;
        else if (node.layout)
            box = node.layout->Place(outer);
        // Comes after the placing because it changes only the height, around the pivot. Without a
        // RectLayout the pivot is 1, so the top edge stays.
        if ((node.list && node.list->fitHeight) || (node.grid && node.grid->fitHeight))
            box = WithHeight(box, RowsHeight(int(i)), node.layout ? node.layout->pivot.y : 1);
        if (node.scrolledBy >= 0) {
            const Node& view = built.nodes[size_t(node.scrolledBy)];
            float position = view.scroll->verticalPosition;
            // A position that is not finite counts as 1, the top.
            position = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 1.0f;
            float overflow = std::max(0.0f, box.height - view.box.height);
            // With a view 100 high at y 0 and content 300 high, the overflow is 200. Position 1
            // gives y -200, where the tops meet; 0 gives y 0, where the bottoms meet; 0.5 gives
            // -100. Content shorter than the view has no overflow and stays at the top.
            box.y = view.box.y + view.box.height + (1 - position) * overflow - box.height;
        }
        node.box = box;
        node.screen = ToScreen(box);
        // A scroll view cuts only what lies below it; its own widgets keep the clip the view was
        // given.
        node.childClip = node.scroll ? Intersection(node.clip, node.screen) : node.clip;
        for (uint32_t k = node.widgetsBegin; k < node.widgetsEnd; ++k) {
            built.widgets[k]->screenRect = node.screen;
            built.widgets[k]->clipRect = node.clip;
        }
        // What is recorded here and just below is what SettingsChanged compares with later, so it
        // has to be the settings this pass used.
        if (node.layout) node.layout->laidOut = node.layout->Current();
        if (node.scroll) node.scroll->laidOut = node.scroll->verticalPosition;
        if (node.list) {
            node.list->laidOut = node.list->Current();
            // The rows come later in the list, so their boxes are set before the loop reaches
            // them.
            PlaceRows(int(i));
        }
        // If an object has both a list and a grid, the grid runs last and its boxes stand, in line
        // with RowsHeight, which asks for the grid first.
        if (node.grid) {
            node.grid->laidOut = node.grid->Current();
            PlaceCells(int(i));
        }
    }
}

float WidgetTree::RowsHeight(int index) const {
    const Node& node = built.nodes[size_t(index)];
    int count = 0;
    float rows = 0;
    // Adds up the rows' own size settings and not their boxes, because the list is measured before
    // its rows are laid out.
    ForEachRow(built.nodes, index, [&](const Node& row) {
        ++count;
        rows += row.layout->size.y;
    });
    if (node.grid) {
        const GridLayout& grid = *node.grid;
        // Rounds up: 7 cells in 3 columns take (7 + 2) / 3 = 3 lines. A column count below 1 is
        // taken as 1, which also avoids dividing by zero.
        int lines = (count + std::max(1, grid.columns) - 1) / std::max(1, grid.columns);
        return grid.padding.top + grid.padding.bottom + float(lines) * grid.cellSize.y +
               float(std::max(0, lines - 1)) * grid.spacing.y;
    }
    const ListLayout& list = *node.list;
    // There is one gap fewer than rows, and none in an empty list. Rows of 40 and 60 with spacing
    // 10 and padding of 5 above and below give 10 + 100 + 10 = 120.
    return list.padding.top + list.padding.bottom + rows +
           float(std::max(0, count - 1)) * list.spacing;
}

void WidgetTree::PlaceRows(int index) {
    const Node& node = built.nodes[size_t(index)];
    const ListLayout& list = *node.list;
    float left = node.box.x + list.padding.left;
    float width = std::max(0.0f, node.box.width - list.padding.left - list.padding.right);
    // The y axis points up here, so rows are stacked downwards from the top edge.
    float top = node.box.y + node.box.height - list.padding.top;
    ForEachRow(built.nodes, index, [&](Node& row) {
        float height = row.layout->size.y;
        // A row takes the list's width but keeps its own height. From a top of 200 with spacing
        // 10, heights of 40 and 60 give y 160 and then 90.
        row.box = {left, top - height, width, height};
        // Tells Layout to keep this box instead of asking the row's RectLayout.
        row.driven = true;
        top -= height + list.spacing;
    });
}

void WidgetTree::PlaceCells(int index) {
    const Node& node = built.nodes[size_t(index)];
    const GridLayout& grid = *node.grid;
    int columns = std::max(1, grid.columns);
    float left = node.box.x + grid.padding.left;
    float top = node.box.y + node.box.height - grid.padding.top;
    int k = 0;
    ForEachRow(built.nodes, index, [&](Node& cell) {
        int column = k % columns, line = k / columns;
        float x = left + float(column) * (grid.cellSize.x + grid.spacing.x);
        float cellTop = top - float(line) * (grid.cellSize.y + grid.spacing.y);
        // Each cell gets the grid's cell size; its own size plays no part.
        cell.box = {x, cellTop - grid.cellSize.y, grid.cellSize.x, grid.cellSize.y};
        cell.driven = true;
        ++k;
    });
}

// ---- Drawing and taps --------------------------------------------------------------------------

void WidgetTree::Draw(ScreenList& list) {
    for (size_t c = 0; c < canvasNodes.size(); ++c) {
        size_t from = canvasNodes[c], to = size_t(built.nodes[from].end);
        Kept& keptDrawing = built.kept[c];
        // A single widget that would look different is enough to have the whole canvas drawn
        // again.
        if (keptDrawing.valid && DrawnAsBefore(c)) {
            list.Append(keptDrawing.block);
            continue;
        }
        // Taken before drawing, so that KeepSince can tell what this canvas added to the list.
        ScreenList::Mark mark = list.Here();
        DrawNodes(list, from, to);
        list.KeepSince(mark, keptDrawing.block);
        keptDrawing.valid = true;
    }
}

bool WidgetTree::DrawnAsBefore(size_t canvas) const {
    for (size_t k = canvasDrawing[canvas]; k < canvasDrawing[canvas + 1]; ++k)
        if (!drawing[k]->DrawnAsBefore()) return false;
    return true;
}

void WidgetTree::DrawNodes(ScreenList& list, size_t from, size_t to) {
    // A stack of the nodes whose subtrees are still being drawn, the innermost last.
    open.clear();
    for (size_t i = from; i < to; ++i) {
        // Closes the subtrees that ended before this node, so their DrawAfterChildren comes ahead
        // of its Draw. If nodes 2 and 3 both end at 4, reaching 4 closes 3 and then 2.
        while (!open.empty() && int(i) >= built.nodes[size_t(open.back())].end) {
            AfterChildren(list, open.back());
            open.pop_back();
        }
        const Node& node = built.nodes[i];
        if (node.drawEnd == node.widgetsBegin) continue;  // nothing to draw before or after
        for (uint32_t k = node.widgetsBegin; k < node.drawEnd; ++k)
            built.widgets[k]->Draw(list);
        open.push_back(int(i));
    }
    // Subtrees that reach to the end of the range have had no later node to close them.
    while (!open.empty()) {
        AfterChildren(list, open.back());
        open.pop_back();
    }
}

void WidgetTree::AfterChildren(ScreenList& list, int index) {
    const Node& node = built.nodes[size_t(index)];
    // Runs in the reverse of the drawing order, so that the widget that began last finishes first.
    // The test comes before the decrement, which lets the unsigned k count down to 0 without
    // looping on.
    for (uint32_t k = node.drawEnd; k-- > node.widgetsBegin;)
        built.widgets[k]->DrawAfterChildren(list);
}

bool WidgetTree::TakesTaps(const Node& node) {
    // An image alone stops taps only if it is set to block them and is not fully transparent.
    return node.button || node.touchControl ||
           (node.image && node.image->blocksTaps && node.image->color.a > 0);
}

int WidgetTree::TapTarget(Vec2 point) const {
    // Goes backwards because later nodes are drawn over earlier ones, so the first hit is the
    // topmost.
    for (size_t i = built.nodes.size(); i-- > 0;) {
        const Node& node = built.nodes[i];
        // The clip test keeps a row that is scrolled out of its view from being tapped where it
        // cannot be seen.
        if (TakesTaps(node) && node.screen.Contains(point) && node.clip.Contains(point))
            return int(i);
    }
    return -1;
}

Button* WidgetTree::ButtonAt(Vec2 point) const {
    // Touch controls answer fingers themselves; nothing beneath them is pressed.
    for (int i = TapTarget(point); i >= 0 && !built.nodes[size_t(i)].touchControl;
         i = built.nodes[size_t(i)].parent)
        if (Button* button = built.nodes[size_t(i)].button) return button;
    return nullptr;
}

}  // namespace rpg
