/*
 * Checks the rectangles that the layout components give their objects. A test builds boxes below
 * the fixture's canvas, changes layout fields or the hierarchy, and then runs a frame or calls
 * ForceLayoutUpdate, because reading a rectangle only gives the last layout. Screen rectangles are
 * measured from the top-left corner with y down, while anchors, pivots and offsets count upwards,
 * so a box 20 below the top has an offset of -20. The scroll view test also follows the layout
 * into the drawn commands and the taps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Canvas.h"
#include "platform/GridLayout.h"
#include "platform/ListLayout.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "tests/engine/WidgetTestFixture.h"

namespace rpg::test {

class WidgetLayoutTest : public WidgetFixture {
  protected:
    Rect RectOf(const SceneObject* object) const {
        return object->GetComponent<RectLayout>()->ScreenRect();
    }
};

TEST_F(WidgetLayoutTest, RectLayoutPlacesByAnchorsPivotSizeAndOffset) {
    // The parent lies at (100, 50) from the top-left, 400 x 200: from the bottom, y runs 470..670.
    SceneObject* parent = Box(canvas, "Parent", {100, 50, 400, 200});
    // The anchors mark a span in the parent and size is added to it: 400 - 20 = 380 for the
    // insets. The pivot then lies at the anchor plus the offset. For the bottom-left corner that
    // is (110, 475) from the bottom, so the top edge is at 505, and 720 - 505 = 215. A negative
    // width, 400 - 500, becomes 0 at the pivot, x 300.
    const struct {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, size, offset;
        Rect expected;  // from the top-left, y down
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {}, {250, 100, 100, 100}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {}, {100, 50, 400, 200}},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {}, {110, 70, 380, 160}},
        {"bottom-left corner, offset up",
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 30},
         {10, 5},
         {110, 215, 50, 30}},
        {"top-right corner, offset down",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 30},
         {-10, -5},
         {440, 55, 50, 30}},
        {"a bar along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 40}, {}, {100, 50, 400, 40}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {100, 20}, {20, -10}, {120, 60, 100, 20}},
        {"shrunk below nothing", {0, 0}, {1, 1}, {.5f, .5f}, {-500, 0}, {}, {300, 50, 0, 200}},
    };
    for (const auto& c : cases) {
        SceneObject* child = Objects::CreateEmpty("Child", parent);
        // The same placement below an object without a layout, which passes its parent's on.
        SceneObject* group = Objects::CreateEmpty("Group", parent);
        SceneObject* nested = Objects::CreateEmpty("Nested", group);
        for (SceneObject* object : {child, nested}) {
            auto* layout = object->AddComponent<RectLayout>();
            layout->anchorMin = c.anchorMin;
            layout->anchorMax = c.anchorMax;
            layout->pivot = c.pivot;
            layout->size = c.size;
            layout->offset = c.offset;
        }
        ForceLayoutUpdate();
        EXPECT_EQ(RectOf(child), c.expected) << c.what;
        EXPECT_EQ(RectOf(nested), c.expected) << c.what << " below a group";
        // Destroyed objects go at the end of a frame, so one is run to keep them out of the next
        // case.
        Objects::Destroy(child);
        Objects::Destroy(group);
        Frames(1);
    }
}

TEST_F(WidgetLayoutTest, RectanglesFollowEveryKindOfChangeByTheNextFrame) {
    SceneObject* left = Box(canvas, "Left", {0, 0, 400, 720});
    SceneObject* right = Box(canvas, "Right", {800, 0, 480, 720});
    SceneObject* probe = Box(left, "Probe", {10, 20, 30, 40});
    auto* layout = probe->GetComponent<RectLayout>();
    Frames(1);
    ASSERT_EQ(RectOf(probe), (Rect{10, 20, 30, 40}));
    // Each step starts from where the last one ended. A new parent leaves the offset as it is, so
    // x is the parent's left edge plus 50: 850 with Right at 800, 750 once it is at 700.
    const struct {
        const char* what;
        std::function<void()> change;
        Rect expected;
    } steps[] = {
        {"a field written directly",
         [&] {
             layout->size = {60, 40};
         },
         {10, 20, 60, 40}},
        {"a setter",
         [&] {
             layout->SetOffset({50, -20});
         },
         {50, 20, 60, 40}},
        {"a new parent", [&] { probe->SetParent(right); }, {850, 20, 60, 40}},
        {"the parent moved",
         [&] {
             right->GetComponent<RectLayout>()->offset = {700, 0};
         },
         {750, 20, 60, 40}},
        {"a plain object put between",
         [&] {
             SceneObject* group = Objects::CreateEmpty("Group", left);
             probe->SetParent(group);
         },
         {50, 20, 60, 40}},
        {"that object moved to the other side",
         [&] { probe->Parent()->SetParent(right); },
         {750, 20, 60, 40}},
        // The drawing order of the widgets stays the same; only the parent differs.
        {"moved up beside its parent", [&] { probe->SetParent(canvas); }, {50, 20, 60, 40}},
    };
    for (const auto& step : steps) {
        step.change();
        Frames(1);
        EXPECT_EQ(RectOf(probe), step.expected) << step.what;
    }
    layout->size = {1, 1};
    EXPECT_EQ(RectOf(probe).width, 60) << "without a frame the last layout stands";
    ForceLayoutUpdate();
    EXPECT_EQ(RectOf(probe), (Rect{50, 20, 1, 1})) << "ForceLayoutUpdate lays out at once";
}

// A frame lays out again only below a change, from the outermost list or grid around it: every
// rectangle must still be what laying out everything gives.
TEST_F(WidgetLayoutTest, LayingOutBelowAChangeGivesWhatLayingOutAllGives) {
    // The inner list's height is a row height for the outer one. When the middle row grows from 20
    // to 45, the inner list goes from 60 to 85, "Last" moves down by 25 and the outer list goes
    // from 94 to 119, so laying out the inner list alone would leave both of those wrong.
    SceneObject* outer = Box(canvas, "Outer", {100, 50, 400, 10});
    auto* outerList = outer->AddComponent<ListLayout>();
    outerList->fitHeight = true;
    outerList->spacing = 4;
    SceneObject* inner = Box(outer, "Inner", {0, 0, 0, 10});
    auto* innerList = inner->AddComponent<ListLayout>();
    innerList->fitHeight = true;
    // The changes below use these indices: 0 and 1 are the lists, 2 to 4 the inner rows, 5 the
    // outer list's last row, 6 the side box and 7 its child.
    std::vector<SceneObject*> boxes{outer, inner};
    for (int i = 0; i < 3; ++i)
        boxes.push_back(Box(inner, "Row", {0, 0, 0, 20}));
    boxes.push_back(Box(outer, "Last", {0, 0, 0, 30}));
    SceneObject* side = Box(canvas, "Side", {600, 50, 200, 200});
    boxes.push_back(side);
    boxes.push_back(Box(side, "Child", {10, 10, 50, 50}));
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a row of the inner list grows",
         [&] { boxes[3]->GetComponent<RectLayout>()->size.y = 45; }},
        {"the inner list's spacing", [&] { innerList->spacing = 6; }},
        {"the outer list's padding", [&] { outerList->padding.top = 12; }},
        {"a box beside the lists moves", [&] { side->GetComponent<RectLayout>()->offset.x = 650; }},
        {"its child and a row at once",
         [&] {
             boxes[7]->GetComponent<RectLayout>()->size = {80, 20};
             boxes[5]->GetComponent<RectLayout>()->size.y = 5;
         }},
    };
    // Settles the first layout, so that the frames in the loop have only their own change to lay
    // out.
    Frames(1);
    for (const auto& c : changes) {
        c.change();
        Frames(1);
        // The rectangles are copied because ForceLayoutUpdate replaces them with the full layout
        // they are compared to.
        std::vector<Rect> framed;
        for (SceneObject* box : boxes)
            framed.push_back(RectOf(box));
        ForceLayoutUpdate();
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(framed[i], RectOf(boxes[i])) << c.what << ": " << boxes[i]->Name();
    }
}

TEST_F(WidgetLayoutTest, ListLayoutStacksRowsCreatedAtRunTimeInOrder) {
    content.Write("templates/Row.json", R"({"name": "Row", "components": [
        {"class": "RectLayout", "size": [0, 30]}, {"class": "Text", "text": "row"}]})");
    SceneObject* listObject = Box(canvas, "List", {100, 100, 300, 10});
    auto* list = listObject->AddComponent<ListLayout>();
    list->spacing = 5;
    list->padding = {10, 20, 8, 6};  // left, right, top, bottom
    list->fitHeight = true;
    const SceneObject* row = Objects::Template("Row");
    ASSERT_NE(row, nullptr) << Faults();
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(Objects::Create(*row, {}, 0, listObject));
    // Resizes this copy only: the row created from the template further down still gets a height
    // of 30.
    rows[1]->GetComponent<RectLayout>()->size = {0, 50};
    Frames(1);
    // Rows get the list's width less its padding, 300 - 10 - 20 = 270. The first starts at 100 + 8
    // = 108, and the others follow after height and spacing: 108 + 30 + 5 = 143 and 143 + 50 + 5 =
    // 198.
    EXPECT_EQ(RectOf(rows[0]), (Rect{110, 108, 270, 30}));
    EXPECT_EQ(RectOf(rows[1]), (Rect{110, 143, 270, 50}));
    EXPECT_EQ(RectOf(rows[2]), (Rect{110, 198, 270, 30}));
    EXPECT_EQ(RectOf(listObject), (Rect{100, 100, 300, 8 + 30 + 5 + 50 + 5 + 30 + 6}))
        << "the list fits its rows and keeps its top (its pivot)";

    rows[1]->SetActive(false);
    rows.push_back(Objects::Create(*row, {}, 0, listObject));
    Frames(1);
    EXPECT_EQ(RectOf(rows[2]), (Rect{110, 143, 270, 30})) << "an inactive row takes no room";
    EXPECT_EQ(RectOf(rows[3]), (Rect{110, 178, 270, 30})) << "a new row goes last";
    // Only the sibling order changes here, no layout field, and that alone must lead to a new
    // layout.
    rows[3]->SetAsFirstSibling();
    Frames(1);
    EXPECT_EQ(RectOf(rows[3]), (Rect{110, 108, 270, 30})) << "reordered rows follow";
    EXPECT_EQ(RectOf(rows[0]), (Rect{110, 143, 270, 30}));
}

TEST_F(WidgetLayoutTest, GridLayoutFillsLinesOfColumns) {
    SceneObject* gridObject = Box(canvas, "Grid", {0, 0, 400, 100});
    auto* grid = gridObject->AddComponent<GridLayout>();
    grid->cellSize = {100, 40};
    grid->spacing = {10, 6};
    grid->columns = 2;
    grid->padding = {4, 0, 2, 3};
    grid->fitHeight = true;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box(gridObject, "Cell", {0, 0, 1, 1}));
    Frames(1);
    // Cell i goes to column i % 2 and line i / 2. A step is cell size plus spacing, so x is 4 or 4
    // + 110 = 114, and y is 2, 48 or 94. The cells' own size of 1 x 1 plays no part.
    const Rect expected[] = {
        {4, 2, 100, 40}, {114, 2, 100, 40}, {4, 48, 100, 40}, {114, 48, 100, 40}, {4, 94, 100, 40}};
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(RectOf(cells[i]), expected[i]) << "cell " << i;
    EXPECT_EQ(RectOf(gridObject).height, 2 + 3 * 40 + 2 * 6 + 3) << "three lines";
    grid->columns = 0;
    Frames(1);
    EXPECT_EQ(RectOf(cells[1]), (Rect{4, 48, 100, 40})) << "fewer than one column lays out one";
}

TEST_F(WidgetLayoutTest, ScrollViewMovesItsContentAndClipsItsChildren) {
    SceneObject* view = Box(canvas, "View", {100, 100, 300, 200});
    auto* scroll = view->AddComponent<ScrollView>();
    SceneObject* listObject = Objects::CreateEmpty("Content", view);
    // Anchored along the top edge with its pivot there, the content takes the viewport's width and
    // grows downwards as fitHeight makes room for the rows.
    auto* contentLayout = listObject->AddComponent<RectLayout>();
    contentLayout->anchorMin = {0, 1};
    contentLayout->anchorMax = {1, 1};
    contentLayout->pivot = {0.5f, 1};
    contentLayout->size = {0, 0};
    listObject->AddComponent<ListLayout>()->fitHeight = true;
    scroll->content = contentLayout;
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(AddButton(listObject, "Row" + std::to_string(i), {}));
        rows.back()->Owner().GetComponent<RectLayout>()->size = {0, 50};
    }
    // Position 1 shows the top and 0 the bottom. The content is 500 - 200 = 300 taller than the
    // viewport, so its top lies at 100 - (1 - position) * 300. Positions outside 0 to 1 are held
    // at the nearer end.
    const struct {
        float position;
        float contentTop;  // from the top of the canvas
    } cases[] = {{1, 100}, {0, 100 - 300}, {0.5f, 100 - 150}, {2, 100}, {-1, 100 - 300}};
    for (const auto& c : cases) {
        scroll->SetVerticalPosition(c.position);
        Frames(1);
        EXPECT_EQ(RectOf(listObject), (Rect{100, c.contentTop, 300, 500})) << c.position;
    }

    scroll->verticalPosition = 0;  // rows 6 to 9 show
    Frames(1);
    const ScreenList& list = Screen();
    std::vector<ScreenCommand::Kind> kinds;
    for (const ScreenCommand& command : list.Commands())
        kinds.push_back(command.kind);
    using K = ScreenCommand::Kind;
    // All ten rows are drawn, even the six outside the viewport. Hiding them is left to the clip,
    // which has to open before the first row and close after the last.
    std::vector<K> expected{K::PushClip};
    expected.insert(expected.end(), 10, K::Rectangle);
    expected.push_back(K::PopClip);
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(list.Commands()[0].rect, (Rect{100, 100, 300, 200}));

    // The content's top is at -200, so row 5 covers y 50 to 100 and row 6 covers 100 to 150. The
    // tap at 90 hits row 5's rectangle but falls outside the clip.
    engine->Input().AddTap({200, 110});  // row 0 lies above the viewport here; row 6 is shown
    engine->Input().AddTap({200, 90});   // above the viewport: row 5, hidden by the clip
    Frames(1);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Row6"});

    // Three rows are left, 150 high in a viewport of 200. With a scroll range of -50, position 0
    // would push the content down to y 150 if it were not held at the top.
    for (int i = 3; i < 10; ++i)
        rows[size_t(i)]->Owner().SetActive(false);
    scroll->verticalPosition = 0;
    Frames(1);
    EXPECT_EQ(RectOf(listObject).y, 100) << "content no taller than the viewport stays at its top";
}

}  // namespace rpg::test
