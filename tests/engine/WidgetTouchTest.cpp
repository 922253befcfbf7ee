/*
 * Drives on-screen sticks, touch buttons and plain buttons with fingers and checks what reaches
 * the game. Finger input, scripted or injected, goes into the engine, frames run, and the outcome
 * is read back through VirtualInput or from the log lines of clicked buttons. Scripted sequences
 * go through Play, which samples a probe after each frame, so an expected list fixes timing as
 * well as values. The last test exercises the script parser alone, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/InputScript.h"
#include "platform/Input.h"
#include "platform/TouchButton.h"
#include "platform/TouchStick.h"
#include "tests/engine/WidgetTestFixture.h"

namespace rpg::test {

class WidgetTouchTest : public WidgetFixture {
  protected:
    // Plays a script and returns what `probe` saw after each frame.
    std::vector<std::string> Play(const std::string& text,
                                  const std::function<std::string()>& probe) {
        InputScript script;
        std::string error;
        EXPECT_TRUE(script.Parse(text, "touch.txt", error)) << error;
        std::vector<std::string> seen, failures, lines;
        // The script's input goes in first, then the frame runs, then the probe looks; another
        // order would shift the expected lists. The result has one entry per frame of the script:
        // touch commands add none, a click adds one, drag and wait add their counts.
        for (uint64_t frame = 0; frame < script.Length(); ++frame) {
            script.Apply(*engine, lines, failures);
            engine->RunFrame(1 / 60.0);
            seen.push_back(probe());
        }
        EXPECT_TRUE(failures.empty());
        return seen;
    }
    // Both axes in hundredths, horizontal first, so 0.1667 reads as "17" and full left as "-100
    // 0". Rounding keeps float noise out of the string comparison.
    static std::string Axes() {
        auto round = [](float v) { return std::to_string(int(std::lround(v * 100))); };
        return round(VirtualInput::AxisRaw("Horizontal")) + " " +
               round(VirtualInput::AxisRaw("Vertical"));
    }
    // "confirm " keeps its trailing space even when it stands alone, so expected lists must spell
    // it that way.
    static std::string Held() {
        std::string held;
        if (VirtualInput::ButtonHeld("RPGConfirmTouch")) held += "confirm ";
        if (VirtualInput::ButtonHeld("RPGCancelTouch")) held += "cancel";
        return held;
    }

    // With a radius of 80, a finger 40 to the right of the centre deflects the stick by 0.5, which
    // the dead zone turns into (0.5 - 0.1) / 0.9 = 0.44. Tests read the knob's offset as its
    // distance from the centre.
    TouchStick* AddStick() {
        SceneObject* base = Box(canvas, "Stick", {100, 500, 200, 200});  // centre (200, 600)
        base->AddComponent<Image>();
        auto* stick = base->AddComponent<TouchStick>();
        SceneObject* knob = Objects::CreateEmpty("Knob", base);
        stick->knob = knob->AddComponent<RectLayout>();
        knob->AddComponent<Image>();
        stick->radius = 80;
        stick->deadZone = 0.1f;
        return stick;
    }
    static TouchButton* AddTouchButton(SceneObject* parent, const std::string& name,
                                       const std::string& feeds, Rect rect) {
        SceneObject* object = Box(parent, name, rect);
        object->AddComponent<Image>();
        auto* touch = object->AddComponent<TouchButton>();
        touch->button = feeds;
        return touch;
    }
};

TEST_F(WidgetTouchTest, TheStickFeedsTheVirtualAxesThroughADrag) {
    // The stick's centre is (200, 600), its radius 80 and its dead zone 0.1; deflections past
    // the dead zone stretch to reach 1. Axes set in one frame read from the next, so every step
    // shows a frame late.
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> expected;
    } cases[] = {
        {"a drag to the right in four steps, lifted",
         "drag 200 600 280 600 4\nwait 2",
         {"0 0", "17 0", "44 0", "72 0", "100 0", "0 0"}},
        {"held past the radius, up and to the right",
         "touch down 200 600\ntouch move 400 400\nwait 2\ntouch up\nwait 2",
         {"0 0", "71 71", "71 71", "0 0"}},
        {"inside the dead zone",
         "touch down 205 600\nwait 2\ntouch up\nwait 1",
         {"0 0", "0 0", "0 0"}},
        {"a finger that went down elsewhere",
         "touch down 600 600\ntouch move 220 600\nwait 2\ntouch up\nwait 1",
         {"0 0", "0 0", "0 0"}},
        {"a second finger does not take it over",
         "touch down 200 600 1\ntouch move 120 600 1\nwait 1\ntouch down 280 600 2\nwait 2\n"
         "touch up 1\ntouch up 2\nwait 2",
         {"0 0", "-100 0", "-100 0", "-100 0", "0 0"}},
    };
    // In the dead zone case, 205 is 5 / 80 = 0.06, below 0.1. In the last one, the second finger
    // at 280 would read as 100 if it took over.
    for (const auto& c : cases) {
        Restart();
        TouchStick* stick = AddStick();
        Vec2 furthest;
        // The final offset cannot show that the knob left the radius midway, so the probe also
        // keeps the largest one.
        auto probe = [&] {
            if (stick->knob->offset.Length() > furthest.Length()) furthest = stick->knob->offset;
            return Axes();
        };
        EXPECT_EQ(Play(c.script, probe), c.expected) << c.what;
        EXPECT_EQ(stick->knob->offset, Vec2{}) << c.what << ": the knob is back in the centre";
        EXPECT_LE(furthest.Length(), 80 + 1e-3) << c.what << ": the knob stays within the radius";
    }
}

// Finger 0 stays down throughout, so it is the hiding that drops the axis, not a lift. Moving from
// 600 to 520 is 80 upwards, full deflection: screen y grows downwards, the vertical axis upwards.
TEST_F(WidgetTouchTest, HidingTheStickWhileHeldLetsGo) {
    TouchStick* stick = AddStick();
    engine->Input().FingerDown(0, {200, 600});
    engine->Input().FingerMove(0, {200, 520});
    Frames(2);
    EXPECT_FLOAT_EQ(VirtualInput::AxisRaw("Vertical"), 1);
    stick->Owner().SetActive(false);
    Frames(1);
    EXPECT_EQ(VirtualInput::AxisRaw("Vertical"), 0);
    EXPECT_EQ(stick->knob->offset, Vec2{});
    // Two frames were enough for the finger to show above, so a stick that picked it up again
    // would be noticed here.
    stick->Owner().SetActive(true);
    Frames(2);
    EXPECT_EQ(VirtualInput::AxisRaw("Vertical"), 0) << "the finger it had is not taken back";
}

// In the first script both fingers land in frame 1 and read as held in frame 2. Finger 0 lifts
// before frame 3, so "confirm " is gone in frame 4; finger 1 slides off before frame 4, so
// "cancel" is gone in frame 5. The click of frame 5 shows in frame 6 alone.
TEST_F(WidgetTouchTest, TouchButtonsHoldTheirVirtualButtonsWithSeveralFingers) {
    AddTouchButton(canvas, "Confirm", "RPGConfirmTouch", {900, 500, 100, 100});
    AddTouchButton(canvas, "Cancel", "RPGCancelTouch", {1100, 500, 100, 100});
    EXPECT_EQ(Play(R"(
        touch down 950 550 0
        touch down 1150 550 1
        wait 2
        touch up 0                # lifted
        wait 1
        touch move 1000 300 1     # slid off
        wait 1
        click 950 550             # down and up between two frames: held for one
        wait 2)",
                   Held),
              (std::vector<std::string>{"", "confirm cancel", "confirm cancel", "cancel", "",
                                        "confirm ", ""}));

    Restart();
    AddTouchButton(canvas, "Confirm", "RPGConfirmTouch", {900, 500, 100, 100});
    TouchButton* second =
        AddTouchButton(canvas, "Confirm2", "RPGConfirmTouch", {900, 300, 100, 100});
    // Finger 0 lifts before frame 3 and finger 1 before frame 5, so in frames 4 and 5 the second
    // control alone keeps the button held.
    EXPECT_EQ(Play("touch down 950 550 0\ntouch down 950 350 1\nwait 2\ntouch up 0\nwait 2\n"
                   "touch up 1\nwait 2",
                   Held),
              (std::vector<std::string>{"", "confirm ", "confirm ", "confirm ", "confirm ", ""}))
        << "two touch buttons of one name hold it together";

    engine->Input().FingerDown(3, {950, 350});
    Frames(2);
    ASSERT_TRUE(VirtualInput::ButtonHeld("RPGConfirmTouch"));
    second->Owner().SetActive(false);
    Frames(1);
    EXPECT_FALSE(VirtualInput::ButtonHeld("RPGConfirmTouch")) << "hiding a held button lets go";
    EXPECT_TRUE(VirtualInput::ButtonReleased("RPGConfirmTouch"));

    // Finger 3 goes up first, leaving SetButton as the one source. Over three frames, an idle
    // control that kept writing "not held" would show.
    engine->Input().FingerUp(3);
    engine->Input().Virtual().SetButton("RPGConfirmTouch", true);
    Frames(3);
    EXPECT_TRUE(VirtualInput::ButtonHeld("RPGConfirmTouch"))
        << "touch buttons leave other sources of their virtual button alone";
}

// With fingersSlideOn off, a finger must go down on the box to count, but may then slide off and
// return. Finger 1 slides on before frame 3 without effect. Finger 2 goes down before frame 5 and
// shows in frame 6, is off in frame 7 and back in frame 8.
TEST_F(WidgetTouchTest, ATouchButtonWithoutSlidingOnAnswersOnlyFingersThatWentDownOnIt) {
    TouchButton* box = AddTouchButton(canvas, "Box", "RPGConfirmTouch", {900, 500, 100, 100});
    box->fingersSlideOn = false;
    EXPECT_EQ(
        Play(R"(
        click 950 550             # a tap: held for one frame
        wait 1
        touch down 800 550 1      # down beside it and slid on
        touch move 950 550 1
        wait 2
        touch up 1
        touch down 950 550 2      # down on it, slid off and back
        wait 1
        touch move 800 550 2
        wait 1
        touch move 950 550 2
        wait 1
        touch up 2
        wait 2)",
             Held),
        (std::vector<std::string>{"", "confirm ", "", "", "", "confirm ", "", "confirm ", ""}));

    // Shown under a finger that is already down: that finger never presses it.
    box->Owner().SetActive(false);
    engine->Input().FingerDown(3, {950, 550});
    // A frame has to see the finger land while the box is still hidden, or this would be an
    // ordinary press.
    Frames(1);
    box->Owner().SetActive(true);
    Frames(2);
    engine->Input().FingerUp(3);
    Frames(2);
    EXPECT_FALSE(VirtualInput::ButtonHeld("RPGConfirmTouch") ||
                 VirtualInput::ButtonReleased("RPGConfirmTouch"));
    engine->Input().FingerDown(4, {950, 550});
    Frames(2);
    EXPECT_TRUE(VirtualInput::ButtonHeld("RPGConfirmTouch")) << "a new finger on it does";
    engine->Input().FingerUp(4);
    Frames(2);

    // Shown by the tap of a button beneath it: that tap does not press it too.
    box->Owner().SetActive(false);
    AddButton(canvas, "Opener", {900, 500, 100, 100})->onClick.calls = {
        HookCall{&box->Owner(), "", "SetActive", Value(true)}};
    std::vector<std::string> held = Play("click 950 550\nwait 3", Held);
    EXPECT_EQ(std::count(held.begin(), held.end(), "confirm "), 0);
    // Proves that the tap reached the opener; without this, the count of 0 could simply mean that
    // nothing happened.
    EXPECT_TRUE(box->Owner().ActiveSelf());
    EXPECT_FALSE(VirtualInput::ButtonReleased("RPGConfirmTouch"));
}

// Among siblings the one added later lies on top, and the canvas with order 1 lies over the
// fixture's. A covering image swallows a tap even without a button of its own, unless its alpha is
// 0 or blocksTaps is off.
TEST_F(WidgetTouchTest, TapsClickTheTopmostVisibleInteractableButton) {
    AddButton(canvas, "Play", {100, 100, 200, 50});
    AddButton(canvas, "Locked", {100, 200, 200, 50})->interactable = false;
    AddButton(canvas, "Hidden", {100, 300, 200, 50})->Owner().SetActive(false);
    AddButton(canvas, "Covered", {500, 100, 200, 100});
    Box(canvas, "Cover", {500, 100, 200, 100})->AddComponent<Image>();
    AddButton(canvas, "BelowClear", {800, 100, 200, 100});
    Box(canvas, "Clear", {800, 100, 200, 100})->AddComponent<Image>()->color.a = 0;
    AddButton(canvas, "BelowOpen", {800, 300, 200, 100});
    Box(canvas, "Open", {800, 300, 200, 100})->AddComponent<Image>()->blocksTaps = false;
    AddButton(canvas, "Back", {100, 400, 200, 100});
    AddButton(canvas, "Front", {150, 420, 100, 40});
    AddButton(canvas, "Base", {1000, 600, 100, 50});
    // An icon on a button is part of it, but a touch control on one answers for itself.
    Box(&AddButton(canvas, "Mute", {400, 600, 100, 100})->Owner(), "Icon", {16, 16, 64, 64})
        ->AddComponent<Image>();
    // Boxes inside a button count from its top-left corner, so this control covers 616 to 680 on
    // both axes and takes the tap at (640, 640) from Pad.
    AddTouchButton(&AddButton(canvas, "Pad", {600, 600, 100, 100})->Owner(), "Touch",
                   "RPGConfirmTouch", {16, 16, 64, 64});
    SceneObject* overlay = Objects::CreateEmpty("Overlay");
    overlay->AddComponent<Canvas>()->order = 1;
    AddButton(overlay, "Overlay", {1000, 600, 100, 50});
    const struct {
        Vec2 tap;
        std::vector<std::string> expected;
    } cases[] = {
        {{150, 120}, {"Play"}},
        {{150, 220}, {}},
        {{150, 320}, {}},
        {{600, 150}, {}},
        {{900, 150}, {"BelowClear"}},
        {{900, 350}, {"BelowOpen"}},
        {{200, 440}, {"Front"}},
        {{110, 410}, {"Back"}},
        {{1050, 620}, {"Overlay"}},
        {{440, 640}, {"Mute"}},
        {{405, 605}, {"Mute"}},
        {{640, 640}, {}},
        {{50, 50}, {}},
    };
    for (const auto& c : cases) {
        log.Clear();
        engine->Input().AddTap(c.tap);
        Frames(1);
        EXPECT_EQ(Clicks(), c.expected) << c.tap.x << ", " << c.tap.y;
    }
    // Both taps wait for the same frame, and their clicks must come in the order the taps were
    // added, even across canvases.
    engine->Input().AddTap({150, 120});
    engine->Input().AddTap({1050, 620});
    log.Clear();
    Frames(1);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Play", "Overlay"})) << "two taps in a frame";
}

// The first script is 5 frames long, 4 for the drag and 1 for the click. Its last line shows that
// coordinates may be fractional, negative or written with an exponent.
TEST(WidgetInputScriptTest, TouchCommandsAndTheirFaults) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("drag 0 0 10 0 4 2\nclick 1 1\ntouch down 1 1\ntouch move 2 2 5\n"
                     "touch up\ntouch tap 1.5 -2e-3\n",
                     "t.txt", error))
        << error;
    EXPECT_EQ(script.Length(), 5u);
    // Parsing again replaces the earlier script: the length is 10000000, not 10000005.
    ASSERT_TRUE(script.Parse("drag 0 0 10 0 10000000", "t.txt", error)) << "the longest drag";
    EXPECT_EQ(script.Length(), 10000000u);
    const std::pair<const char*, const char*> faults[] = {
        {"touch",
         "t.txt:1: expected: touch down X Y [FINGER], touch move X Y [FINGER], "
         "touch up [FINGER], or touch tap X Y"},
        {"touch down 1", "t.txt:1: expected: touch down"},
        {"touch slide 1 2", "t.txt:1: expected: touch down"},
        {"touch up x", "t.txt:1: expected: touch down"},
        {"touch up -1", "t.txt:1: expected: touch down"},
        {"touch up 0 9", "t.txt:1: unexpected \"9\" after the command"},
        {"touch tap 1", "t.txt:1: expected: touch down"},
        {"touch tap 1 2 0", "t.txt:1: unexpected \"0\" after the command"},
        {"drag 1 2 3 4",
         "t.txt:1: expected: drag X1 Y1 X2 Y2 FRAMES [FINGER], with FRAMES a whole number "
         "from 1"},
        {"drag 1 2 3 4 0", "t.txt:1: expected: drag X1 Y1"},
        {"click 1", "t.txt:1: expected: click X Y"},
    };
    for (auto [text, expected] : faults) {
        EXPECT_FALSE(script.Parse(text, "t.txt", error)) << text;
        // Matching at position 0 only makes this a prefix test, so most entries can cut the usage
        // text short.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

}  // namespace rpg::test
