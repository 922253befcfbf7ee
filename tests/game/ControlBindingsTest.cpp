/*
 * Checks the rules by which ControlBindings hands keys and pad buttons to actions, and how it
 * names them for display. The first test walks through a chain of rebinds, and after each one
 * compares the affected actions, the widgets' own Submit entry and the input system's bindings
 * version. The second test reads display names, including from a preference written by hand.
 * Action and Keys look an action up by its label and join its controls, in order, into one
 * comparable string.
 */
#include <gtest/gtest.h>

#include "Scripts/common/ControlBindings.h"
#include "platform/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

class ControlBindingsTest : public EngineFixture {
  protected:
    void SetUp() override { StartWith(R"({"objects": []})"); }
    static const GameAction& Action(const std::string& label) {
        for (const GameAction& action : ControlBindings::Actions())
            if (action.label == label) return action;
        // The function returns a reference, so an unknown label has nothing to return; the
        // exception fails the test and names the label.
        throw std::runtime_error("no action " + label);
    }
    static std::string Keys(const std::string& label, InputDevice device = InputDevice::Keyboard) {
        std::string list;
        for (const std::string& control : ControlBindings::Controls(Action(label), device))
            list += (list.empty() ? "" : ",") + control;
        return list;
    }
};

TEST_F(ControlBindingsTest, ABoundControlLeavesEveryOtherActionAndNoActionIsLeftWithout) {
    using D = InputDevice;
    // The steps build on each other: each starts from the bindings the previous one left, so their
    // order matters. Confirm, for instance, holds Tab and M from the fourth step on because the
    // menu gave them up in exchange for C.
    struct Step {
        const char* what;
        const char* action;
        D device;
        const char* control;
        // label, device, the controls it then has ("Submit" for the widgets' own name)
        std::vector<std::tuple<const char*, D, const char*>> then;
    } steps[] = {
        {"the defaults",
         "Confirm",
         D::Keyboard,
         "",
         {{"Confirm", D::Keyboard, "Return,Space,Z"},
          {"Cancel", D::Keyboard, "Escape,X,Backspace,AC Back"},
          {"Confirm", D::Pad, "a"},
          {"Up", D::Keyboard, "Up,W"},
          {"Journal", D::Pad, "back"}}},
        {"confirm on C alone",
         "Confirm",
         D::Keyboard,
         "C",
         {{"Confirm", D::Keyboard, "C"}, {"Submit", D::Keyboard, "C,Keypad Enter"}}},
        {"cancel takes X and keeps the phone's back button",
         "Cancel",
         D::Keyboard,
         "X",
         {{"Cancel", D::Keyboard, "X,AC Back"}}},
        {"the menu takes confirm's only key: confirm takes the menu's",
         "Menu",
         D::Keyboard,
         "C",
         {{"Menu", D::Keyboard, "C"},
          {"Confirm", D::Keyboard, "Tab,M"},
          {"Submit", D::Keyboard, "Tab,M,Keypad Enter"}}},
        {"cancel takes Return, a key the widgets clicked with by default",
         "Cancel",
         D::Keyboard,
         "Return",
         {{"Cancel", D::Keyboard, "Return,AC Back"},
          {"Submit", D::Keyboard, "Tab,M,Keypad Enter"},
          {"Confirm", D::Keyboard, "Tab,M"}}},
        {"left takes W from up, which keeps its arrow",
         "Left",
         D::Keyboard,
         "W",
         {{"Left", D::Keyboard, "W"}, {"Up", D::Keyboard, "Up"}}},
        {"the pad's cancel takes A: confirm takes B",
         "Cancel",
         D::Pad,
         "a",
         {{"Cancel", D::Pad, "a"},
          {"Confirm", D::Pad, "b"},
          {"Submit", D::Pad, "b"},
          {"Cancel", D::Keyboard, "Return,AC Back"}}},
        {"the phone's back button cannot move",
         "Menu",
         D::Keyboard,
         "AC Back",
         {{"Menu", D::Keyboard, "C"}, {"Cancel", D::Keyboard, "Return,AC Back"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        uint64_t version = engine->Input().BindingsVersion();
        if (*step.control) ControlBindings::Bind(Action(step.action), step.device, step.control);
        bool bindable = *step.control && std::string(step.control) != "AC Back";
        // One Bind counts as a single change even when it alters two actions and Submit as well.
        // The opening step binds nothing, and a refused AC Back must leave the version as it was.
        EXPECT_EQ(engine->Input().BindingsVersion(), version + (bindable ? 1 : 0));
        for (const auto& [label, device, controls] : step.then) {
            // Submit is read straight from its stored preference. On the keyboard it follows
            // confirm and adds Keypad Enter, so C becomes "C,Keypad Enter"; on the pad it is
            // confirm's button alone.
            std::string stored =
                std::string(label) == "Submit"
                    ? Prefs::GetString(Input::BindingKey("Submit", 0, device), "(defaults)")
                    : Keys(label, device);
            if (stored == "(defaults)") stored = "Return,Keypad Enter";
            EXPECT_EQ(stored, controls) << label;
        }
        // This holds after every step and on both devices, whichever action lost a control.
        for (const GameAction& action : ControlBindings::Actions())
            for (D device : {D::Keyboard, D::Pad})
                EXPECT_FALSE(ControlBindings::Controls(action, device).empty()) << action.label;
    }

    ControlBindings::ResetAll();
    EXPECT_EQ(Keys("Confirm"), "Return,Space,Z");
    EXPECT_EQ(Keys("Cancel", InputDevice::Pad), "b");
    // The reset restores the widgets' own default instead of deriving it from confirm, which would
    // have brought in Space and Z too.
    EXPECT_EQ(Prefs::GetString("INPUT_KEY_Submit"), "Return,Keypad Enter");
}

TEST_F(ControlBindingsTest, ControlsReadAsTheDeviceNamesThem) {
    // AC Back is bound to cancel by default but is left out of the text shown.
    EXPECT_EQ(ControlBindings::Shown(Action("Cancel"), InputDevice::Keyboard),
              "Escape, X, Backspace");
    EXPECT_EQ(ControlBindings::Shown(Action("Left"), InputDevice::Pad), "D-pad Left");
    EXPECT_EQ(ControlBindings::First(Action("Menu"), InputDevice::Pad), "Start");
    EXPECT_EQ(ControlBindings::First(Action("Confirm"), InputDevice::Keyboard), "Return");
    // The value is written behind the class's back, so this also shows that preferences are read
    // at the time of the call and that blanks around each name are dropped.
    Prefs::SetString("INPUT_PAD_RPGConfirmJoy", " x , y ");
    EXPECT_EQ(ControlBindings::Shown(Action("Confirm"), InputDevice::Pad), "X, Y");
}

}  // namespace rpg::test
