/*
 * Drives the selection of UI buttons through the engine's input devices and checks which object
 * ends up selected, notified or clicked. Each test builds its buttons on the fixture's canvas,
 * selects a start through the SelectionOwner made in the fixture's constructor, then fakes axes or
 * buttons around whole frames. Results are read back in three ways: SelectedName() for the current
 * selection, the shared journal for the callbacks, and Clicks() for the clicked buttons. Input
 * only counts once a frame has run, so the helpers always pair a device change with Frames().
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/SelectionOwner.h"
#include "tests/engine/WidgetTestFixture.h"

namespace rpg::test {

namespace {

// Writes "<object>.select" and "<object>.deselect" into the shared journal.
class SelectionProbe : public Component {
  public:
    // Runs after the journal line is written, so whatever it triggers is logged behind
    // "<object>.deselect". Left empty it is skipped, as calling an empty std::function would
    // throw.
    std::function<void()> whenDeselected;

    void OnSelect() override { Recorder::Journal().push_back(Owner().Name() + ".select"); }
    void OnDeselect() override {
        Recorder::Journal().push_back(Owner().Name() + ".deselect");
        if (whenDeselected) whenDeselected();
    }
};

using Lines = std::vector<std::string>;

}  // namespace

class SelectionTest : public WidgetFixture {
  protected:
    // The owner exists before the test body makes its first object; the last test relies on this
    // owner being older than the second one it adds.
    SelectionTest() { owner = Objects::CreateEmpty("Events")->AddComponent<SelectionOwner>(); }

    // Pushes the pad one way for a frame and lets go for a frame.
    void Move(char direction) {
        // L and R choose the horizontal axis, anything else the vertical one. R and U push to +1,
        // the others to -1, so 'D' sets "Vertical" to -1.
        const char* axis = direction == 'L' || direction == 'R' ? "Horizontal" : "Vertical";
        float value = direction == 'R' || direction == 'U' ? 1 : -1;
        engine->Input().Devices().SetAxis(axis, value);
        Frames(1);
        // The frame at rest makes the next Move() a new push. Without it, two moves the same way
        // would count as one held direction, and the second would come only after the repeat
        // delay.
        engine->Input().Devices().SetAxis(axis, 0);
        Frames(1);
    }
    void Press(const std::vector<std::string>& names) {
        // All names go down before the one frame runs, so several buttons are seen as pressed in
        // the same frame rather than one after another.
        for (const std::string& name : names)
            engine->Input().Devices().SetButton(name, true);
        Frames(1);
        for (const std::string& name : names)
            engine->Input().Devices().SetButton(name, false);
        Frames(1);
    }
    // Null reads as "none", which lets tables compare plain strings; no test object may therefore
    // bear that name.
    std::string SelectedName() const {
        SceneObject* selected = owner->Selected();
        return selected ? selected->Name() : "none";
    }

    SelectionOwner* owner = nullptr;
};

// Checks the order of the callbacks (the loser hears first), that selecting the same object again
// is silent, and that a request made inside a callback waits its turn.
TEST_F(SelectionTest, SelectingNotifiesTheObjectThatLostItAndTheOneThatGotIt) {
    std::map<std::string, SceneObject*> objects;
    for (const char* name : {"A", "B", "C", "Quiet"}) {
        objects[name] = Objects::CreateEmpty(name, canvas);
        objects[name]->AddComponent<SelectionProbe>();
    }
    objects["Quiet"]->GetComponent<SelectionProbe>()->SetEnabled(false);
    // The rows form one chain, each starting from the selection the row before left behind.
    // Selecting "B" in the second row gives "A.deselect" only because the first row selected A, so
    // rows can't be reordered or dropped alone.
    const struct {
        const char* select;  // "" selects nothing
        Lines expected;
    } steps[] = {
        {"A", {"A.select"}},
        {"B", {"A.deselect", "B.select"}},
        {"B", {}},
        {"", {"B.deselect"}},
        {"", {}},
        {"Quiet", {}},  // disabled components hear nothing, but the selection moves
        {"C", {"C.select"}},
    };
    for (const auto& step : steps) {
        // The journal is shared and keeps growing, so it is emptied before each step to hold just
        // that step's lines.
        Journal().clear();
        std::string name = step.select;
        owner->SetSelected(name.empty() ? nullptr : objects[name]);
        EXPECT_EQ(Journal(), step.expected) << "selecting " << (name.empty() ? "nothing" : name);
        EXPECT_EQ(SelectedName(), name.empty() ? "none" : name);
    }

    // A change asked for while the callbacks run follows when they are done.
    objects["C"]->GetComponent<SelectionProbe>()->whenDeselected = [&] {
        // C is still selected from the last row. Moving to A makes C's callback ask for B in the
        // middle of the change; A must still get its select, and only then its deselect, before B
        // is selected.
        owner->SetSelected(objects["B"]);
    };
    Journal().clear();
    owner->SetSelected(objects["A"]);
    EXPECT_EQ(Journal(), (Lines{"C.deselect", "A.select", "A.deselect", "B.select"}));
    EXPECT_EQ(SelectedName(), "B");

    Button* button = AddButton(canvas, "Button", {0, 0, 10, 10});
    // Selecting through the button itself must reach the same selection that the owner reports.
    button->Select();
    EXPECT_TRUE(button->IsSelected());
    EXPECT_EQ(owner->Selected(), &button->Owner());
    Objects::Destroy(&button->Owner());
    Frames(1);
    // SelectedName() dereferences whatever the owner returns, so the owner has to give null here
    // and not a stale pointer.
    EXPECT_EQ(SelectedName(), "none") << "a destroyed object is no longer selected";
}

// Runs strings of moves over several layouts and compares the whole trail, so a wrong turn shows
// at the step where it happened.
TEST_F(SelectionTest, AutomaticNavigationGoesToTheNearestButtonOnScreen) {
    using Buttons = std::vector<std::pair<std::string, Rect>>;
    // Rectangles are x, y, width, height with y growing downwards: BL at y 200 is below TL at y
    // 100.
    const Buttons grid = {{"TL", {100, 100, 150, 50}},
                          {"TR", {300, 100, 150, 50}},
                          {"BL", {100, 200, 150, 50}},
                          {"BR", {300, 200, 150, 50}}};
    // A to D stand 20 apart. Side is far to the right at y 170 to 210, nearly level with B, so
    // left from Side goes to B, while down from Side stays put although C and D are lower on the
    // screen.
    const Buttons column = {{"A", {100, 100, 200, 40}},
                            {"B", {100, 160, 200, 40}},
                            {"C", {100, 220, 200, 40}},
                            {"D", {100, 280, 200, 40}},
                            {"Side", {600, 170, 200, 40}}};
    // Y sits only 2 lower than X and 10 to its right. Down from X must not take that small offset
    // for a way down.
    const Buttons row = {{"X", {100, 100, 100, 40}}, {"Y", {210, 102, 100, 40}}};
    const struct {
        const char* what;
        Buttons buttons;
        std::vector<std::string> locked, hidden;  // not interactable, inactive
        // Each letter of `moves` is one call of Move(), and `expected` needs one name for each
        // letter.
        std::string start, moves;
        std::vector<std::string> expected;  // the selection after each move
    } cases[] = {
        {"a 2x2 grid", grid, {}, {}, "TL", "RDLUDR", {"TR", "BR", "BL", "TL", "BL", "BR"}},
        {"no wrap-around at the edges",
         grid,
         {},
         {},
         "TL",
         "LURRDD",
         {"TL", "TL", "TR", "TR", "BR", "BR"}},
        {"a column", column, {}, {}, "A", "DDDDUU", {"B", "C", "D", "D", "C", "B"}},
        {"past locked and inactive buttons", column, {"B"}, {"C"}, "A", "DUD", {"D", "A", "D"}},
        {"to a button off to the side and back",
         column,
         {},
         {},
         "A",
         "RLRD",
         {"Side", "B", "Side", "Side"}},
        {"a misaligned row is no way up or down",
         row,
         {},
         {},
         "X",
         "UDRUL",
         {"X", "X", "Y", "Y", "X"}},
    };
    for (const auto& c : cases) {
        // A panel for each case lets one Destroy() remove all its buttons. Left in place, they
        // would be targets in the next case, where many share the same coordinates.
        SceneObject* panel = Objects::CreateEmpty("Panel", canvas);
        std::map<std::string, Button*> buttons;
        for (const auto& [name, rect] : c.buttons)
            buttons[name] = AddButton(panel, name, rect);
        // With B locked and C inactive, down from A passes both and lands on D, and up from D
        // comes straight back to A.
        for (const std::string& name : c.locked)
            buttons[name]->interactable = false;
        for (const std::string& name : c.hidden)
            buttons[name]->Owner().SetActive(false);
        owner->SetSelected(&buttons[c.start]->Owner());
        std::vector<std::string> seen;
        for (char move : c.moves) {
            Move(move);
            seen.push_back(SelectedName());
        }
        EXPECT_EQ(seen, c.expected) << c.what;
        Objects::Destroy(panel);
        // A frame passes after the panel is destroyed and before the next layout is built.
        Frames(1);
    }

    AddButton(canvas, "Lone", {0, 0, 50, 50});
    owner->SetSelected(nullptr);
    // Lone is an active button that could be chosen, yet a move needs a selected object to start
    // from.
    Move('D');
    EXPECT_EQ(SelectedName(), "none") << "with nothing selected, navigation does nothing";
}

// Shows that a scope hides nearer buttons outside it, and that clearing it brings them back at
// once.
TEST_F(SelectionTest, AScopedWindowKeepsTheKeysAmongItsOwnButtons) {
    // A window lies over a screen whose buttons stand beside and beneath its own.
    SceneObject* screen = Objects::CreateEmpty("Screen", canvas);
    AddButton(screen, "Beside", {500, 100, 100, 40});
    // Beneath covers y 160 to 200, right between First (100 to 140) and Second (220 to 260), so
    // without a scope it would be the nearest way down.
    AddButton(screen, "Beneath", {100, 160, 200, 40});
    SceneObject* window = Objects::CreateEmpty("Window", canvas);
    // The buttons are grandchildren of the window, so the scope has to take in all depths and not
    // just direct children.
    SceneObject* row = Objects::CreateEmpty("Row", window);
    Button* first = AddButton(row, "First", {100, 100, 100, 40});
    AddButton(row, "Second", {100, 220, 100, 40});
    owner->SetNavigationScope(window);
    owner->SetSelected(&first->Owner());
    std::vector<std::string> seen;
    // R finds nothing inside the window and stays on First, D jumps over Beneath to Second, and
    // the second D has nowhere left to go.
    for (char move : std::string("RDD")) {
        Move(move);
        seen.push_back(SelectedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Second", "Second"}));
    owner->SetNavigationScope(nullptr);
    Move('U');
    EXPECT_EQ(SelectedName(), "Beneath") << "the scope gone, every button is a way again";
}

// Covers navigation that is set by hand or limited to an axis, and how a move passes on through
// neighbours that can't be selected.
TEST_F(SelectionTest, ExplicitNeighboursAndRestrictedModes) {
    std::map<std::string, Button*> b;
    for (int i = 0; i < 5; ++i) {
        std::string name(1, char('A' + i));
        // A to E stand in a column at y 100, 160, 220, 280 and 340. Automatic search down from A
        // would give B, so a result of C, D or E proves that another rule decided.
        b[name] = AddButton(canvas, name, {100, 100 + 60.0f * float(i), 200, 40});
    }
    auto reset = [&] {
        // The cases share these five buttons and change them, so everything a setUp touches has to
        // be put back here. A case that alters a further field needs a line for it.
        for (auto& [name, button] : b) {
            button->navigation = {};
            button->interactable = true;
            button->Owner().SetActive(true);
        }
    };
    using Mode = NavigationMode;
    const struct {
        const char* what;
        std::function<void()> setUp;
        char move;
        std::string expected;  // from A
    } cases[] = {
        {"explicit neighbour, wherever it is",
         [&] {
             // The second pointer is the one a move down follows. D is three places below A, and C
             // sits in another slot and must be ignored.
             b["A"]->navigation = {Mode::Explicit, nullptr, b["D"], nullptr, b["C"]};
         },
         'D', "D"},
        {"explicit without a neighbour that way",
         [&] {
             b["A"]->navigation = {Mode::Explicit, nullptr, b["D"], nullptr, nullptr};
         },
         'R', "A"},
        {"explicit skips a locked neighbour to its own neighbour",
         [&] {
             b["A"]->navigation = {Mode::Explicit, nullptr, b["B"], nullptr, nullptr};
             // B can't be selected, so the move goes on from B by B's own rule: A to B to E, past
             // C and D.
             b["B"]->navigation = {Mode::Explicit, nullptr, b["E"], nullptr, nullptr};
             b["B"]->interactable = false;
         },
         'D', "E"},
        {"explicit skips an inactive neighbour",
         [&] {
             b["A"]->navigation = {Mode::Explicit, nullptr, b["B"], nullptr, nullptr};
             b["B"]->navigation = {Mode::Explicit, nullptr, b["D"], nullptr, nullptr};
             b["B"]->Owner().SetActive(false);
         },
         'D', "D"},
        {"a locked neighbour searching on its own finds the next one",
         [&] {
             b["A"]->navigation = {Mode::Explicit, nullptr, b["B"], nullptr, nullptr};
             // B keeps the default navigation, so from B the search runs automatically and finds
             // C.
             b["B"]->interactable = false;
         },
         'D', "C"},
        {"a loop of locked neighbours ends the move",
         [&] {
             // A leads to B, B to C and C back to B, all locked but A. The walk has to notice the
             // circle; otherwise this test would never return.
             b["A"]->navigation = {Mode::Explicit, nullptr, b["B"], nullptr, nullptr};
             b["B"]->navigation = {Mode::Explicit, nullptr, b["C"], nullptr, nullptr};
             b["C"]->navigation = {Mode::Explicit, nullptr, b["B"], nullptr, nullptr};
             b["B"]->interactable = b["C"]->interactable = false;
         },
         'D', "A"},
        {"none never moves", [&] { b["A"]->navigation.mode = Mode::None; }, 'D', "A"},
        {"vertical moves up and down", [&] { b["A"]->navigation.mode = Mode::Vertical; }, 'D', "B"},
        {"horizontal ignores down", [&] { b["A"]->navigation.mode = Mode::Horizontal; }, 'D', "A"},
        {"a button with mode none is never reached", [&] { b["B"]->navigation.mode = Mode::None; },
         'D', "C"},
    };
    for (const auto& c : cases) {
        reset();
        c.setUp();
        // Selected after setUp, so every case starts from A whatever the last move did.
        owner->SetSelected(&b["A"]->Owner());
        Move(c.move);
        EXPECT_EQ(SelectedName(), c.expected) << c.what;
    }

    reset();
    owner->SetSelected(&b["A"]->Owner());
    // Hiding the selected object neither clears the selection nor lets a move leave it; once it is
    // active again, the same selection serves as the start.
    b["A"]->Owner().SetActive(false);
    Move('D');
    EXPECT_EQ(SelectedName(), "A") << "the selection rests on an inactive object and stays";
    b["A"]->Owner().SetActive(true);
    Move('D');
    EXPECT_EQ(SelectedName(), "B");
}

// Holds one direction over many frames and checks the exact frame of each repeat, then a stalled
// frame, a weak push and a fresh push.
TEST_F(SelectionTest, AHeldDirectionRepeatsAfterADelay) {
    std::vector<Button*> column;
    // Each button is named by its index, so with button 0 as the start the selected name is the
    // number of moves made so far.
    for (int i = 0; i < 10; ++i)
        column.push_back(AddButton(canvas, std::to_string(i), {100, 30.0f * float(i), 100, 20}));
    owner->SetSelected(&column[0]->Owner());
    engine->Input().Devices().SetAxis("Vertical", -1);
    // The first move comes at once, the next 0.4 s later, then every 0.12 s (frames of 1/60 s).
    const std::pair<int, const char*> held[] = {{1, "1"},  {24, "1"}, {25, "2"}, {32, "2"},
                                                {33, "3"}, {40, "4"}, {46, "4"}, {47, "5"}};
    int frames = 0;
    for (auto [until, expected] : held) {
        // The counts are totals since the push began, so only the difference is run: from 25 to 32
        // that is 7 frames.
        Frames(until - frames);
        frames = until;
        EXPECT_EQ(SelectedName(), expected) << "after " << frames << " frames held";
    }
    // One second spans more than eight repeat intervals, yet the selection goes only from 5 to 6,
    // and the two frames after it add nothing.
    engine->RunFrame(1.0);  // a stalled frame moves once and does not owe the moves it missed
    Frames(2);
    EXPECT_EQ(SelectedName(), "6");
    engine->Input().Devices().SetAxis("Vertical", 0);
    // A frame at rest ends the hold, so what follows is judged as a new push.
    Frames(1);
    engine->Input().Devices().SetAxis("Vertical", -0.4f);
    Frames(1);
    EXPECT_EQ(SelectedName(), "6") << "a slight push is no move";
    engine->Input().Devices().SetAxis("Vertical", -1);
    Frames(1);
    EXPECT_EQ(SelectedName(), "7") << "pushed again, it moves at once";
}

// Presses named input buttons against a selected button and counts the clicks.
TEST_F(SelectionTest, SubmitClicksTheSelectedButtonOnce) {
    Button* a = AddButton(canvas, "A", {100, 100, 100, 40});
    // B is there to show that only the selected button is clicked.
    AddButton(canvas, "B", {100, 200, 100, 40});
    const struct {
        const char* what;
        std::vector<std::string> pressed;
        std::function<void()> setUp;
        std::vector<std::string> expected;
    } cases[] = {
        {"Submit", {"Submit"}, [] {}, {"A"}},
        {"keyboard confirm", {"RPGConfirmPC"}, [] {}, {"A"}},
        {"pad confirm", {"RPGConfirmJoy"}, [] {}, {"A"}},
        {"two at once click once", {"Submit", "RPGConfirmPC"}, [] {}, {"A"}},
        {"cancel", {"RPGCancelPC"}, [] {}, {}},
        {"a name the game took away",
         {"RPGConfirmPC"},
         [&] { owner->submitButtons = {"Submit"}; },
         {}},
        {"not interactable", {"Submit"}, [&] { a->interactable = false; }, {}},
        {"nothing selected", {"Submit"}, [&] { owner->SetSelected(nullptr); }, {}},
        {"the selected button hidden", {"Submit"}, [&] { a->Owner().SetActive(false); }, {}},
    };
    for (const auto& c : cases) {
        // Every case starts from the full list and an active, selected A. This must come before
        // setUp, which then takes away just one of these.
        owner->submitButtons = {"Submit", "RPGConfirmPC", "RPGConfirmJoy"};
        a->interactable = true;
        a->Owner().SetActive(true);
        owner->SetSelected(&a->Owner());
        c.setUp();
        // Cleared after setUp, so the log holds only what Press() causes.
        log.Clear();
        Press(c.pressed);
        EXPECT_EQ(Clicks(), c.expected) << c.what;
    }
}

// Two owners name different first objects, and the one that starts first wins.
TEST_F(SelectionTest, FirstSelectedIsSelectedAtStartUnlessSomethingIs) {
    Button* a = AddButton(canvas, "A", {0, 0, 10, 10});
    Button* b = AddButton(canvas, "B", {0, 20, 10, 10});
    auto* second = Objects::CreateEmpty("More")->AddComponent<SelectionOwner>();
    // The later owner gets its target first, so the result can't come from the order of these
    // assignments. Both are set before the frame in which the owners start.
    second->firstSelected = &b->Owner();
    owner->firstSelected = &a->Owner();
    Frames(1);
    EXPECT_EQ(SelectedName(), "A") << "the first owner started first and selected A";
    EXPECT_EQ(second->Selected(), &a->Owner()) << "every owner reaches the one selection";
}

}  // namespace rpg::test
