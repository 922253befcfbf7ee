#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/ScreenList.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace rpg {

class Button;
class Canvas;
class GridLayout;
class Image;
class ListLayout;
class RectLayout;
class SceneObject;
class ScrollView;
class TouchButton;
class TouchStick;
class ValueBar;
class Widget;

// The widgets of the enabled canvases as one list of objects in drawing order, with their
// rectangles. It is rebuilt when a widget comes or goes or the hierarchy below a canvas changed,
// and laid out again below a layout setting that changed; a steady frame only compares, and
// gives each canvas's commands of the last frame again.
class WidgetTree {
  public:
    struct Node {
        SceneObject* object = nullptr;
        int parent = -1;      // the nearest node above; -1 for a canvas at the top
        int end = 0;          // one past the last node below it
        int scrolledBy = -1;  // the scroll view node whose content it is
        // Its widgets in `widgets`: the drawing ones first, in drawing order, up to drawEnd.
        uint32_t widgetsBegin = 0, drawEnd = 0, widgetsEnd = 0;
        Canvas* canvas = nullptr;
        RectLayout* layout = nullptr;
        ListLayout* list = nullptr;
        GridLayout* grid = nullptr;
        ScrollView* scroll = nullptr;
        const RectLayout* scrollContent = nullptr;  // what `scroll` had as content at the build
        Button* button = nullptr;
        Image* image = nullptr;
        bool touchControl = false;
        bool driven = false;  // placed by its parent's list or grid in this layout
        Rect box;             // canvas pixels, lowest corner first, y up
        Rect screen;          // the same from the top-left, y down
        Rect clip;            // the part of the screen its scroll views leave visible
        Rect childClip;       // the same for its children
    };

    // Called by widgets as they are enabled and disabled.
    void WidgetEnabled(Widget& widget);
    void WidgetDisabled(Widget& widget);
    void CanvasEnabled(Canvas& canvas);
    void CanvasDisabled(Canvas& canvas);

    // Brings the list and the rectangles up to date with the scene.
    void Prepare(bool forceLayout = false);
    // Brings only the list up to date; the rectangles follow at the next Prepare.
    void PrepareStructure();
    void Draw(ScreenList& list);
    // The topmost node that takes a tap at a canvas point, or -1.
    int TapTarget(Vec2 point) const;
    // The button that a finger at a canvas point presses: that of the tap target or of the
    // nearest node above it, so that a button's icon counts as the button; or null.
    Button* ButtonAt(Vec2 point) const;
    // The enabled canvas the render system reaches first in the hierarchy.
    const Canvas* FirstInHierarchy() const;

    const std::vector<Node>& Nodes() const { return built.nodes; }
    const std::vector<Button*>& Buttons() const { return built.buttons; }
    const std::vector<TouchButton*>& TouchButtons() const { return built.touchButtons; }
    const std::vector<TouchStick*>& TouchSticks() const { return built.touchSticks; }
    const std::vector<ValueBar*>& ValueBars() const { return built.valueBars; }

  private:
    bool CanvasesMatch() const;
    bool StructureMatches();
    bool ObjectMatches(const SceneObject& object, int parent, size_t& next) const;
    void Rebuild();
    struct Slice;
    Slice Here() const;
    int Unchanged(const Canvas& canvas) const;
    void Reuse(size_t canvas);
    void Visit(SceneObject& object, int parent);
    void AddWidgets(SceneObject& object, int& self, int parent);
    void IndexNodes();
    void LayoutChanges();
    void Layout(size_t from, size_t to);
    static bool SettingsChanged(const Node& node);
    void PlaceRows(int index);
    void PlaceCells(int index);
    float RowsHeight(int index) const;
    bool DrawnAsBefore(size_t canvas) const;
    void DrawNodes(ScreenList& list, size_t from, size_t to);
    void AfterChildren(ScreenList& list, int index);
    static bool TakesTaps(const Node& node);

    bool dirty = true;              // a widget came or went
    std::vector<Canvas*> canvases;  // enabled, in no order
    std::vector<int> sortedOrders;  // the sorted canvases' orders when the list last matched
    uint64_t matchedOrder = 0;      // the order revision when the list last matched the scene
    uint64_t matchedLatest = 0;     // no matched revision of a canvas is later
    // The first canvas in the hierarchy, found again when the canvases or the hierarchy change.
    mutable const Canvas* firstCanvas = nullptr;
    mutable uint64_t firstFoundAt = 0;
    mutable bool firstKnown = false;
    // What a layout compares every frame, packed: the rect layouts with their nodes, and the
    // nodes of the rarer lists, grids and scroll views.
    struct Placed {
        const RectLayout* layout;
        int node;
    };
    std::vector<Placed> placed;
    std::vector<int> arranging;
    std::vector<int> changed;                     // scratch: the nodes found changed
    std::vector<std::pair<int, Widget*>> ranked;  // scratch: a node's widgets by drawing rank
    std::vector<int> scrollNodes;
    std::vector<int> open;  // nodes whose children are being drawn
    // Each sorted canvas's node, and the commands its tree gave at its last drawing: given
    // again while every widget of the tree would draw as before.
    std::vector<size_t> canvasNodes;
    std::vector<Widget*> drawing;  // the drawing widgets in drawing order
    // Where each sorted canvas's drawing widgets start in `drawing`, and one past the last.
    std::vector<size_t> canvasDrawing;
    struct Kept {
        ScreenList::Block block;
        bool valid = false;
    };
    // Where each sorted canvas's share of the lists begins; one more marks their ends. A rebuild
    // copies the share of a canvas whose tree stands as it was, and keeps its drawing.
    struct Slice {
        size_t nodes = 0, widgets = 0, buttons = 0, touchButtons = 0, touchSticks = 0,
               valueBars = 0;
    };
    bool anyLayoutDue = false;
    // The objects where a widget came or went since the last build (past a few, every canvas is
    // built anew), and at the build, they and all above them, sorted.
    std::vector<Ref<SceneObject>> touched;
    bool touchedAll = true;
    std::vector<const SceneObject*> touchedAbove;
    void Touch(const Widget& widget);
    void FindTouched();
    bool Touched(const SceneObject& object) const;
    // What a build makes; the last one is kept while the next is made from it.
    struct Built {
        std::vector<Node> nodes;
        std::vector<Widget*> widgets;
        std::vector<Button*> buttons;
        std::vector<TouchButton*> touchButtons;
        std::vector<TouchStick*> touchSticks;
        std::vector<ValueBar*> valueBars;
        std::vector<Canvas*> sortedCanvases;  // the top ones, by order, then hierarchy
        // Each sorted canvas's hierarchy revision when its part of the lists last matched the
        // scene: what did not move on needs no walk.
        std::vector<uint64_t> matchedSubtrees;
        std::vector<Slice> slices;
        std::vector<Kept> kept;
        std::vector<char> layoutDue;  // per sorted canvas: built, and not laid out since
        void Clear();
    } built, last;
};

// Whether the render system's walk reaches `a` before `b`.
bool DrawnBefore(const SceneObject& a, const SceneObject& b);

}  // namespace rpg
