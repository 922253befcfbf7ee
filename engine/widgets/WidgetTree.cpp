#include "engine/widgets/WidgetTree.h"

#include <algorithm>
#include <cmath>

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

Rect ToScreen(Rect box) {
    return {box.x, Canvas::height - box.y - box.height, box.width, box.height};
}

Rect Intersection(Rect a, Rect b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// A new height for a box whose pivot stays where it is.
Rect WithHeight(Rect box, float height, float pivotY) {
    float pivot = box.y + box.height * pivotY;
    return {box.x, pivot - height * pivotY, box.width, height};
}

int Depth(const SceneObject* object) {
    int depth = 0;
    for (; object->Parent(); object = object->Parent())
        ++depth;
    return depth;
}

bool IsNested(const Canvas& canvas) {
    for (const SceneObject* p = canvas.Owner().Parent(); p; p = p->Parent())
        if (const Canvas* outer = p->GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled())
            return true;
    return false;
}

bool CanvasBefore(const Canvas* a, const Canvas* b) {
    if (a->order != b->order) return a->order < b->order;
    return DrawnBefore(a->Owner(), b->Owner());
}

// Images first, then texts, then clips; widgets that draw nothing last.
int DrawKey(int rank) {
    return rank < 0 ? 1 << 20 : rank;
}

// The rows of a list or grid: its direct children that have a RectLayout.
template <class Nodes, class Visit>
void ForEachRow(Nodes& nodes, int index, Visit visit) {
    const auto& node = nodes[size_t(index)];
    for (int j = index + 1; j < node.end; j = nodes[size_t(j)].end)
        if (auto& child = nodes[size_t(j)]; child.layout && child.object->Parent() == node.object)
            visit(child);
}

}  // namespace

bool DrawnBefore(const SceneObject& a, const SceneObject& b) {
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    int depthA = Depth(x), depthB = Depth(y);
    for (int d = depthA; d > depthB; --d)
        x = x->Parent();
    for (int d = depthB; d > depthA; --d)
        y = y->Parent();
    if (x == y) return depthA < depthB;  // an object draws before what lies below it
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

void WidgetTree::WidgetEnabled(Widget& widget) {
    ++widgetObjects[&widget.Owner()];
    dirty = true;
}

void WidgetTree::WidgetDisabled(Widget& widget) {
    auto it = widgetObjects.find(&widget.Owner());
    if (it != widgetObjects.end() && --it->second == 0) widgetObjects.erase(it);
    dirty = true;
}

void WidgetTree::CanvasEnabled(Canvas& canvas) {
    canvases.push_back(&canvas);
    dirty = true;
}

void WidgetTree::CanvasDisabled(Canvas& canvas) {
    std::erase(canvases, &canvas);
    dirty = true;
}

const Canvas* WidgetTree::FirstInHierarchy() const {
    const Canvas* first = nullptr;
    for (const Canvas* canvas : canvases)
        if (!first || DrawnBefore(canvas->Owner(), first->Owner())) first = canvas;
    return first;
}

void WidgetTree::Prepare(bool forceLayout) {
    if (!StructureMatches()) {
        Rebuild();
        forceLayout = true;
    }
    if (forceLayout || LayoutChanged()) Layout();
}

// ---- Structure ---------------------------------------------------------------------------------

bool WidgetTree::CanvasesMatch() const {
    for (size_t i = 1; i < sortedCanvases.size(); ++i)
        if (CanvasBefore(sortedCanvases[i], sortedCanvases[i - 1])) return false;
    return true;
}

// Every change to a widget marks the tree; what moves objects around does not, so a frame walks
// the hierarchy below the canvases and compares it with the list.
bool WidgetTree::StructureMatches() const {
    if (dirty || !CanvasesMatch()) return false;
    for (const Node& node : nodes)
        if (node.scroll && node.scroll->content.Get() != node.scrollContent) return false;
    size_t next = 0;
    for (const Canvas* canvas : sortedCanvases)
        if (!ObjectMatches(canvas->Owner(), -1, next)) return false;
    return next == nodes.size();
}

bool WidgetTree::ObjectMatches(const SceneObject& object, int parent, size_t& next) const {
    int self = parent;
    // Only addresses are compared: a node's object cannot go without its widgets marking the tree.
    if (next < nodes.size() && nodes[next].object == &object) {
        if (nodes[next].parent != parent) return false;
        self = int(next++);
    } else if (widgetObjects.count(&object)) {
        return false;
    }
    for (const SceneObject* child : object.Children())
        if (child->ActiveInHierarchy() && !ObjectMatches(*child, self, next)) return false;
    return true;
}

void WidgetTree::Rebuild() {
    nodes.clear();
    widgets.clear();
    buttons.clear();
    touchButtons.clear();
    touchSticks.clear();
    valueBars.clear();
    sortedCanvases.clear();
    for (Canvas* canvas : canvases)
        if (!IsNested(*canvas)) sortedCanvases.push_back(canvas);
    std::sort(sortedCanvases.begin(), sortedCanvases.end(), CanvasBefore);
    for (Canvas* canvas : sortedCanvases)
        Visit(canvas->Owner(), -1);
    FindScrollContents();
    dirty = false;
}

void WidgetTree::Visit(SceneObject& object, int parent) {
    int self = parent;
    AddWidgets(object, self, parent);
    for (SceneObject* child : object.Children())
        if (child->ActiveInHierarchy()) Visit(*child, self);
    if (self != parent) nodes[size_t(self)].end = int(nodes.size());
}

void WidgetTree::AddWidgets(SceneObject& object, int& self, int parent) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (!widget) continue;
        if (self == parent) {
            self = int(nodes.size());
            Node& added = nodes.emplace_back();
            added.object = &object;
            added.parent = parent;
            added.widgetsBegin = uint32_t(widgets.size());
        }
        Node& node = nodes[size_t(self)];
        widgets.push_back(widget);
        if (auto* canvas = dynamic_cast<Canvas*>(widget)) node.canvas = canvas;
        if (auto* layout = dynamic_cast<RectLayout*>(widget); layout && !node.layout)
            node.layout = layout;
        if (auto* list = dynamic_cast<ListLayout*>(widget); list && !node.list) node.list = list;
        if (auto* grid = dynamic_cast<GridLayout*>(widget); grid && !node.grid) node.grid = grid;
        if (auto* scroll = dynamic_cast<ScrollView*>(widget); scroll && !node.scroll)
            node.scroll = scroll;
        if (auto* image = dynamic_cast<Image*>(widget); image && !node.image) node.image = image;
        if (auto* button = dynamic_cast<Button*>(widget)) {
            if (!node.button) node.button = button;
            buttons.push_back(button);
        }
        if (auto* touch = dynamic_cast<TouchButton*>(widget)) {
            node.touchControl = true;
            touchButtons.push_back(touch);
        }
        if (auto* stick = dynamic_cast<TouchStick*>(widget)) {
            node.touchControl = true;
            touchSticks.push_back(stick);
        }
        if (auto* bar = dynamic_cast<ValueBar*>(widget)) valueBars.push_back(bar);
    }
    if (self == parent) return;
    Node& node = nodes[size_t(self)];
    node.widgetsEnd = uint32_t(widgets.size());
    auto begin = widgets.begin() + node.widgetsBegin, end = widgets.begin() + node.widgetsEnd;
    std::stable_sort(begin, end, [](const Widget* a, const Widget* b) {
        return DrawKey(a->DrawRank()) < DrawKey(b->DrawRank());
    });
    node.drawEnd = node.widgetsBegin;
    while (node.drawEnd < node.widgetsEnd && widgets[node.drawEnd]->DrawRank() >= 0)
        ++node.drawEnd;
    for (auto it = begin; it != end; ++it)
        if (auto* image = dynamic_cast<Image*>(*it)) image->looks = node.button;
}

void WidgetTree::FindScrollContents() {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].scroll) continue;
        nodes[i].scrollContent = nodes[i].scroll->content.Get();
        for (int j = int(i) + 1; j < nodes[i].end; ++j)
            if (nodes[size_t(j)].layout == nodes[i].scrollContent)
                nodes[size_t(j)].scrolledBy = int(i);
    }
}

// ---- Layout ------------------------------------------------------------------------------------

bool WidgetTree::LayoutChanged() const {
    for (const Node& node : nodes) {
        if (node.layout && node.layout->Current() != node.layout->laidOut) return true;
        if (node.list && node.list->Current() != node.list->laidOut) return true;
        if (node.grid && node.grid->Current() != node.grid->laidOut) return true;
        if (node.scroll && node.scroll->verticalPosition != node.scroll->laidOut) return true;
    }
    return false;
}

void WidgetTree::Layout() {
    for (Node& node : nodes)
        node.driven = false;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        const Node* parent = node.parent < 0 ? nullptr : &nodes[size_t(node.parent)];
        Rect outer = parent ? parent->box : kCanvasRect;
        node.clip = parent ? parent->childClip : kCanvasRect;
        Rect box = outer;
        if (node.canvas)
            box = kCanvasRect;
        else if (node.driven)
            box = node.box;
        else if (node.layout)
            box = node.layout->Place(outer);
        if ((node.list && node.list->fitHeight) || (node.grid && node.grid->fitHeight))
            box = WithHeight(box, RowsHeight(int(i)), node.layout ? node.layout->pivot.y : 1);
        if (node.scrolledBy >= 0) {
            const Node& view = nodes[size_t(node.scrolledBy)];
            float position = view.scroll->verticalPosition;
            position = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 1.0f;
            float overflow = std::max(0.0f, box.height - view.box.height);
            box.y = view.box.y + view.box.height + (1 - position) * overflow - box.height;
        }
        node.box = box;
        node.screen = ToScreen(box);
        node.childClip = node.scroll ? Intersection(node.clip, node.screen) : node.clip;
        for (uint32_t k = node.widgetsBegin; k < node.widgetsEnd; ++k) {
            widgets[k]->screenRect = node.screen;
            widgets[k]->clipRect = node.clip;
        }
        if (node.layout) node.layout->laidOut = node.layout->Current();
        if (node.scroll) node.scroll->laidOut = node.scroll->verticalPosition;
        if (node.list) {
            node.list->laidOut = node.list->Current();
            PlaceRows(int(i));
        }
        if (node.grid) {
            node.grid->laidOut = node.grid->Current();
            PlaceCells(int(i));
        }
    }
}

float WidgetTree::RowsHeight(int index) const {
    const Node& node = nodes[size_t(index)];
    int count = 0;
    float rows = 0;
    ForEachRow(nodes, index, [&](const Node& row) {
        ++count;
        rows += row.layout->size.y;
    });
    if (node.grid) {
        const GridLayout& grid = *node.grid;
        int lines = (count + std::max(1, grid.columns) - 1) / std::max(1, grid.columns);
        return grid.padding.top + grid.padding.bottom + float(lines) * grid.cellSize.y +
               float(std::max(0, lines - 1)) * grid.spacing.y;
    }
    const ListLayout& list = *node.list;
    return list.padding.top + list.padding.bottom + rows +
           float(std::max(0, count - 1)) * list.spacing;
}

void WidgetTree::PlaceRows(int index) {
    const Node& node = nodes[size_t(index)];
    const ListLayout& list = *node.list;
    float left = node.box.x + list.padding.left;
    float width = std::max(0.0f, node.box.width - list.padding.left - list.padding.right);
    float top = node.box.y + node.box.height - list.padding.top;
    ForEachRow(nodes, index, [&](Node& row) {
        float height = row.layout->size.y;
        row.box = {left, top - height, width, height};
        row.driven = true;
        top -= height + list.spacing;
    });
}

void WidgetTree::PlaceCells(int index) {
    const Node& node = nodes[size_t(index)];
    const GridLayout& grid = *node.grid;
    int columns = std::max(1, grid.columns);
    float left = node.box.x + grid.padding.left;
    float top = node.box.y + node.box.height - grid.padding.top;
    int k = 0;
    ForEachRow(nodes, index, [&](Node& cell) {
        int column = k % columns, line = k / columns;
        float x = left + float(column) * (grid.cellSize.x + grid.spacing.x);
        float cellTop = top - float(line) * (grid.cellSize.y + grid.spacing.y);
        cell.box = {x, cellTop - grid.cellSize.y, grid.cellSize.x, grid.cellSize.y};
        cell.driven = true;
        ++k;
    });
}

// ---- Drawing and taps --------------------------------------------------------------------------

void WidgetTree::Draw(ScreenList& list) {
    open.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        while (!open.empty() && int(i) >= nodes[size_t(open.back())].end) {
            AfterChildren(list, open.back());
            open.pop_back();
        }
        const Node& node = nodes[i];
        for (uint32_t k = node.widgetsBegin; k < node.drawEnd; ++k)
            widgets[k]->Draw(list);
        open.push_back(int(i));
    }
    while (!open.empty()) {
        AfterChildren(list, open.back());
        open.pop_back();
    }
}

void WidgetTree::AfterChildren(ScreenList& list, int index) {
    const Node& node = nodes[size_t(index)];
    for (uint32_t k = node.drawEnd; k-- > node.widgetsBegin;)
        widgets[k]->DrawAfterChildren(list);
}

bool WidgetTree::TakesTaps(const Node& node) {
    return node.button || node.touchControl ||
           (node.image && node.image->blocksTaps && node.image->color.a > 0);
}

int WidgetTree::TapTarget(Vec2 point) const {
    for (size_t i = nodes.size(); i-- > 0;) {
        const Node& node = nodes[i];
        if (TakesTaps(node) && node.screen.Contains(point) && node.clip.Contains(point))
            return int(i);
    }
    return -1;
}

Button* WidgetTree::ButtonAt(Vec2 point) const {
    // Touch controls answer fingers themselves; nothing beneath them is pressed.
    for (int i = TapTarget(point); i >= 0 && !nodes[size_t(i)].touchControl;
         i = nodes[size_t(i)].parent)
        if (Button* button = nodes[size_t(i)].button) return button;
    return nullptr;
}

}  // namespace rpg
