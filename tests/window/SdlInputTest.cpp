/*
 * Feeds made-up SDL events for keys, fingers and pads into SdlInput and checks what the game reads
 * from the InputSystem behind it. A test fills the preference store, calls Start to load the
 * bindings from it, hands events to Handle and then runs Frame, after which buttons, axes, fingers
 * and taps show the new state. Pads go through a virtual SDL joystick, whose changes reach Handle
 * by way of SDL's event queue. The store is written as well as read, since loading puts missing
 * bindings into it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlInput.h"
#include "engine/LogSink.h"
#include "engine/PreferenceStore.h"

namespace rpg::test {
namespace {

// A 1600x720 window: the canvas sits in the middle 1280 pixels.
Vec2 ToCanvas(Vec2 normalized) {
    // The bars left and right are (1600 - 1280) / 2 = 160 pixels wide, so a touch at (0.2, 0.25)
    // is window point (320, 180) and canvas point (160, 180).
    return Letterbox::Fit(1600, 720).ToCanvas({normalized.x * 1600, normalized.y * 720});
}

// Sets just the type and the scancode. The key symbol stays 0, so these tests hold only while
// SdlInput goes by scancodes.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    return event;
}

// Positions are fractions of the window from 0 to 1, as SDL reports touches. The default device
// stands for a real touch screen; it only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class SdlInputTest : public ::testing::Test {
  protected:
    // Preferences have to be set before this call, as the bindings are loaded here. A second call
    // replaces the devices on the same InputSystem and ends the reference returned earlier.
    SdlInput& Start() {
        devices = std::make_unique<SdlInput>(input, KeyBindings::Load(prefs), ToCanvas);
        return *devices;
    }
    // A frame as the window runs it.
    void Frame() {
        // The frame first reads what the devices gathered, and only then are they told it is done.
        // A key tapped between frames must outlast the first call to be seen at all.
        input.BeginFrame(1.0f / 60.0f);
        if (devices) devices->FrameDone();
    }

    LogCapture log;
    MemoryPreferenceStore prefs;
    InputSystem input;
    // Declared last and so destroyed first, while the input system it was built on still exists.
    std::unique_ptr<SdlInput> devices;
};

TEST_F(SdlInputTest, DefaultKeysFeedTheirButtons) {
    SdlInput& keys = Start();
    struct Case {
        SDL_Scancode key;
        std::vector<const char*> names;
    } cases[] = {
        {SDL_SCANCODE_RETURN, {"RPGConfirmPC", "Submit"}},
        {SDL_SCANCODE_SPACE, {"RPGConfirmPC"}},
        {SDL_SCANCODE_Z, {"RPGConfirmPC"}},
        {SDL_SCANCODE_ESCAPE, {"RPGCancelPC"}},
        {SDL_SCANCODE_X, {"RPGCancelPC"}},
        {SDL_SCANCODE_BACKSPACE, {"RPGCancelPC"}},
        {SDL_SCANCODE_AC_BACK, {"RPGCancelPC"}},
        {SDL_SCANCODE_TAB, {"RPGMenuPC"}},
        {SDL_SCANCODE_M, {"RPGMenuPC"}},
        {SDL_SCANCODE_J, {"RPGQuestJournal"}},
        {SDL_SCANCODE_KP_ENTER, {"Submit"}},
    };
    // Checking the whole list for each key also catches a key that feeds a name it should not,
    // such as Keypad Enter confirming.
    const char* all[] = {"RPGConfirmPC", "RPGCancelPC", "RPGMenuPC", "RPGQuestJournal", "Submit"};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        keys.Handle(Key(c.key, true));
        Frame();
        for (const char* name : all) {
            // Compares the text, as equal literals need not share an address.
            bool expected = std::find_if(c.names.begin(), c.names.end(), [&](const char* n) {
                                return std::string_view(n) == name;
                            }) != c.names.end();
            EXPECT_EQ(input.Devices().Pressed(name), expected) << name;
        }
        // Letting go before the next case matters: with Return still held, Space would add a
        // second key to a button already down and give no new press.
        keys.Handle(Key(c.key, false));
        Frame();
        for (const char* name : c.names)
            EXPECT_TRUE(input.Devices().Released(name)) << name;
    }
    EXPECT_EQ(log.Count(Log::Level::Error), 0u);
}

TEST_F(SdlInputTest, KeyPairsMakeAxesAndAKeyHeldByTwoNamesCountsOnce) {
    SdlInput& keys = Start();
    // Left counts -1 and right +1, so A alone gives -1, A with Right gives 0, and Right alone
    // gives 1 after A goes up.
    keys.Handle(Key(SDL_SCANCODE_A, true));
    Frame();
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), -1);
    keys.Handle(Key(SDL_SCANCODE_RIGHT, true));
    Frame();
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), 0);
    keys.Handle(Key(SDL_SCANCODE_A, false));
    keys.Handle(Key(SDL_SCANCODE_UP, true));
    keys.Handle(Key(SDL_SCANCODE_W, true));  // both up: still 1
    Frame();
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), 1);
    EXPECT_EQ(input.Devices().AxisRaw("Vertical"), 1);

    // Two keys of one button: it stays down until both are up.
    keys.Handle(Key(SDL_SCANCODE_SPACE, true));
    keys.Handle(Key(SDL_SCANCODE_Z, true));
    keys.Handle(Key(SDL_SCANCODE_SPACE, false));
    Frame();
    EXPECT_TRUE(input.Devices().Held("RPGConfirmPC"));

    // Focus lost: nothing stays held.
    keys.ReleaseAll();
    // Z, Right, Up and W are still down here and their key-up events never come, as happens when
    // another window takes the keyboard.
    Frame();
    EXPECT_FALSE(input.Devices().Held("RPGConfirmPC"));
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), 0);
    EXPECT_EQ(input.Devices().AxisRaw("Vertical"), 0);
}

TEST_F(SdlInputTest, AKeyTappedBetweenTwoFramesCountsForTheFrameBetween) {
    SdlInput& keys = Start();
    // Both events of each key arrive before the frame. The first frame still sees them held and
    // pressed, the second sees the release, and the third sees neither.
    keys.Handle(Key(SDL_SCANCODE_DOWN, true));
    keys.Handle(Key(SDL_SCANCODE_DOWN, false));
    keys.Handle(Key(SDL_SCANCODE_RETURN, true));
    keys.Handle(Key(SDL_SCANCODE_RETURN, false));
    Frame();
    EXPECT_EQ(input.Devices().AxisRaw("Vertical"), -1);
    EXPECT_TRUE(input.Devices().Pressed("Submit"));
    Frame();
    EXPECT_EQ(input.Devices().AxisRaw("Vertical"), 0);
    EXPECT_TRUE(input.Devices().Released("Submit"));
    Frame();
    EXPECT_FALSE(input.Devices().Released("Submit"));
}

TEST_F(SdlInputTest, RemappedKeysComeFromThePreferenceStore) {
    // The blanks around K are dropped and the unknown name is reported, while the good names
    // beside it still count. The second entry replaces both default left keys, and the third has
    // the wrong type for a list of names.
    prefs.SetString("INPUT_KEY_RPGConfirmPC", " K , Nope,Return");
    prefs.SetString("INPUT_KEY_Horizontal-", "Q");
    prefs.SetInt("INPUT_KEY_RPGMenuPC", 3);
    SdlInput& keys = Start();

    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Preference INPUT_KEY_RPGConfirmPC: \"Nope\" is "
                             "not a key name"));
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Preference INPUT_KEY_RPGMenuPC: expected a "
                             "comma-separated list of key names"));
    // Missing entries are written with their defaults for players to edit.
    EXPECT_EQ(prefs.GetString("INPUT_KEY_RPGCancelPC", ""), "Escape,X,Backspace,AC Back");
    EXPECT_EQ(prefs.GetString("INPUT_KEY_Horizontal+", ""), "Right,D");
    EXPECT_EQ(prefs.GetString("INPUT_KEY_Vertical-", ""), "Down,S");

    keys.Handle(Key(SDL_SCANCODE_K, true));
    keys.Handle(Key(SDL_SCANCODE_Q, true));
    keys.Handle(Key(SDL_SCANCODE_TAB, true));  // the broken entry keeps the default keys
    Frame();
    EXPECT_TRUE(input.Devices().Held("RPGConfirmPC"));
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), -1);
    EXPECT_TRUE(input.Devices().Held("RPGMenuPC"));
    keys.Handle(Key(SDL_SCANCODE_A, true));  // no longer left
    keys.Handle(Key(SDL_SCANCODE_Q, false));
    Frame();
    // With Q up, a left key still bound to A would give -1 here.
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), 0);
}

// An empty entry normally means no keys, but a player without a confirm key could not get through
// the menus to set one. The second case has text yet names no key: one unknown name and two
// blanks.
TEST_F(SdlInputTest, ConfirmKeepsItsDefaultKeysWhenTheStoreLeavesItNone) {
    struct Case {
        const char* key;
        const char* stored;
        SDL_Scancode pressed;
        const char* name;
        bool fed;
    } cases[] = {
        {"INPUT_KEY_RPGConfirmPC", "", SDL_SCANCODE_RETURN, "RPGConfirmPC", true},
        {"INPUT_KEY_RPGConfirmPC", "Nope, ,", SDL_SCANCODE_SPACE, "RPGConfirmPC", true},
        // Other names may be left without keys.
        {"INPUT_KEY_RPGMenuPC", "", SDL_SCANCODE_TAB, "RPGMenuPC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
        // Loading fills the store with defaults and the log keeps its errors, so both are emptied
        // or a case would see what the last one left.
        prefs.DeleteAll();
        log.Clear();
        prefs.SetString(c.key, c.stored);
        SdlInput& keys = Start();
        keys.Handle(Key(c.pressed, true));
        Frame();
        EXPECT_EQ(input.Devices().Held(c.name), c.fed);
        // The complaint goes with the fallback, so one flag answers both: the menu entry is left
        // empty without this error.
        EXPECT_EQ(log.Contains(Log::Level::Error, "confirm needs one"), c.fed);
        keys.Handle(Key(c.pressed, false));
        Frame();
    }
}

// The capture takes the first key pressed and ends by itself. Its name can be read for one frame
// only, and the later release is swallowed too, or the game would see a release without a press.
TEST_F(SdlInputTest, ACapturedKeyFeedsNothingUntilLetGoAndIsNamedInTheNextFrame) {
    SdlInput& keys = Start();
    EXPECT_EQ(input.LastDevice(), InputDevice::Keyboard);
    input.Capture(InputDevice::Keyboard);
    keys.Handle(Key(SDL_SCANCODE_ESCAPE, true));
    Frame();
    EXPECT_EQ(input.Captured(), "Escape");
    EXPECT_FALSE(input.Devices().Pressed("RPGCancelPC"));
    EXPECT_FALSE(input.Capturing());
    Frame();
    EXPECT_EQ(input.Captured(), "");
    keys.Handle(Key(SDL_SCANCODE_ESCAPE, false));
    Frame();
    EXPECT_FALSE(input.Devices().Released("RPGCancelPC"));
    // The next press is the game's again.
    keys.Handle(Key(SDL_SCANCODE_ESCAPE, true));
    Frame();
    EXPECT_TRUE(input.Devices().Pressed("RPGCancelPC"));
}

// Return starts out feeding two names and is held across the change. Confirm loses it and drops at
// once, without a key-up event, while Submit keeps both its binding and its held state.
TEST_F(SdlInputTest, RebindingPlaysByTheStoredKeysAtOnceAndLetsGoOfTheOldOnes) {
    SdlInput& keys = Start();
    keys.Handle(Key(SDL_SCANCODE_RETURN, true));
    Frame();
    ASSERT_TRUE(input.Devices().Held("RPGConfirmPC"));

    prefs.SetString("INPUT_KEY_RPGConfirmPC", "C");
    // Stored as empty, this name has no keys left, so J feeds nothing below.
    prefs.SetString("INPUT_KEY_RPGQuestJournal", "");
    keys.Rebind(KeyBindings::Load(prefs));
    Frame();
    EXPECT_FALSE(input.Devices().Held("RPGConfirmPC"));
    EXPECT_TRUE(input.Devices().Held("Submit"));  // Return still submits
    keys.Handle(Key(SDL_SCANCODE_C, true));
    keys.Handle(Key(SDL_SCANCODE_J, true));
    Frame();
    EXPECT_TRUE(input.Devices().Pressed("RPGConfirmPC"));
    EXPECT_FALSE(input.Devices().Held("RPGQuestJournal"));
}

TEST_F(SdlInputTest, FingersBecomeCanvasFingersAndTaps) {
    SdlInput& touch = Start();
    // Two fingers at once, one in each half of the letterboxed canvas.
    touch.Handle(Finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f));
    // Finger ids from SDL need not be small or in sequence; the list below follows the order in
    // which the fingers went down.
    touch.Handle(Finger(SDL_FINGERDOWN, 200, 0.2f, 0.25f));
    Frame();
    ASSERT_EQ(input.Fingers().size(), 2u);
    Vec2 first = input.Fingers()[0].point, second = input.Fingers()[1].point;
    EXPECT_FLOAT_EQ(first.x, 640);
    EXPECT_FLOAT_EQ(first.y, 360);
    EXPECT_FLOAT_EQ(second.x, 0.2f * 1600 - 160);
    EXPECT_FLOAT_EQ(second.y, 180);
    EXPECT_NE(input.Fingers()[0].id, input.Fingers()[1].id);

    // The first drags away and lifts: no tap. The second lifts where it went down: a tap.
    touch.Handle(Finger(SDL_FINGERMOTION, 100, 0.7f, 0.5f));
    // The first finger has moved 0.2 * 1600 = 320 pixels, too far for a tap. The second lifts
    // 0.001 * 1600 = 1.6 pixels from where it landed, which still counts as one, at the point
    // where it lifted.
    touch.Handle(Finger(SDL_FINGERUP, 100, 0.7f, 0.5f));
    touch.Handle(Finger(SDL_FINGERUP, 200, 0.201f, 0.25f));
    Frame();
    ASSERT_EQ(input.Taps().size(), 1u);
    EXPECT_NEAR(input.Taps()[0].x, 0.201f * 1600 - 160, 0.01);
    // A lifted finger stays in the list for the frame in which it ended, at its last point: 0.7 *
    // 1600 - 160 = 960.
    EXPECT_FLOAT_EQ(input.Fingers()[0].point.x, 0.7f * 1600 - 160);
    EXPECT_TRUE(input.Fingers()[0].ended && input.Fingers()[1].ended);

    // Touches SDL makes up from the mouse are not fingers of their own.
    touch.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frame();
    // This also shows that the two fingers which ended in the last frame are gone.
    EXPECT_TRUE(input.Fingers().empty());
}

// SDL's virtual joysticks stand in for a pad plugged in while the game runs.
class VirtualPad {
  public:
    // The hint is set ahead of the start, when SDL reads it. If the subsystem does not start,
    // ready stays false and the tests skip.
    VirtualPad() {
        SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
        ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~VirtualPad() {
        if (!ready) return;
        // Unplug sets the index to -1, so a pad already taken out is not detached a second time.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Describes a pad with the full set of controller axes and buttons, so SDL's controller
    // constants can serve as axis and button numbers. Opening it gives the handle through which
    // the tests set values. On false, SDL_GetError has the reason.
    bool Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return false;
        joystick = SDL_JoystickOpen(index);
        return joystick != nullptr;
    }
    void Unplug() {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    // Delivers what SDL reports until its queue is empty.
    void Deliver(SdlInput& input) {
        // Values set on the virtual pad become events only when SDL updates its joysticks, so the
        // updates come before the queue is emptied.
        if (joystick) SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            input.Handle(event);
    }

    bool ready = false;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlInputTest, PadsPlugInAndOutWithADeadZone) {
    VirtualPad pad;
    if (!pad.ready) GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    SdlInput& devices = Start();
    // Plugged in after Start, so the pad becomes known only through the event that Deliver passes
    // on.
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    pad.Deliver(devices);
    ASSERT_EQ(devices.PadCount(), 1u);

    // 6000 of 32767 is about 0.18 of the full way, which must read as 0.
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 6000);  // inside
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_START, 1);
    pad.Deliver(devices);
    Frame();
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), 0);
    EXPECT_TRUE(input.Devices().Held("RPGConfirmJoy"));
    EXPECT_TRUE(input.Devices().Held("Submit"));
    EXPECT_TRUE(input.Devices().Held("RPGMenuJoy"));

    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);  // down
    pad.Deliver(devices);
    Frame();
    // Both axes at full would make a vector 1.41 long; it is cut to length 1, so each part is 1 /
    // 1.41 = 0.707. SDL counts down as positive and the game as negative, hence the changed sign.
    EXPECT_NEAR(input.Devices().AxisRaw("Horizontal"), 0.707f, 0.01f);
    EXPECT_NEAR(input.Devices().AxisRaw("Vertical"), -0.707f, 0.01f);

    pad.Unplug();
    // The A button and the stick were never let go. The removal event alone has to clear them.
    pad.Deliver(devices);
    Frame();
    EXPECT_EQ(devices.PadCount(), 0u);
    EXPECT_FALSE(input.Devices().Held("RPGConfirmJoy"));
    EXPECT_EQ(input.Devices().AxisRaw("Horizontal"), 0);
}

TEST_F(SdlInputTest, PadButtonsComeFromTheStoreAndAreCapturedLikeKeys) {
    VirtualPad pad;
    if (!pad.ready) GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    // Pad entries use SDL's controller button names, such as "x" or "dpleft", and get their
    // defaults written back like the keys.
    prefs.SetString("INPUT_PAD_RPGMenuJoy", "x");
    SdlInput& devices = Start();
    EXPECT_EQ(prefs.GetString("INPUT_PAD_RPGConfirmJoy", ""), "a");
    EXPECT_EQ(prefs.GetString("INPUT_PAD_Horizontal-", ""), "dpleft");
    ASSERT_TRUE(pad.Plug()) << SDL_GetError();
    pad.Deliver(devices);

    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_START, 1);
    pad.Deliver(devices);
    Frame();
    EXPECT_TRUE(input.Devices().Held("RPGMenuJoy"));
    EXPECT_EQ(input.LastDevice(), InputDevice::Pad);
    // Start stays down when X goes up, so a menu button still bound to it would remain held.
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_X, 0);
    pad.Deliver(devices);
    Frame();
    EXPECT_FALSE(input.Devices().Held("RPGMenuJoy"));  // start no longer opens the menu

    // Start is still down but is not taken: the capture waits for a new press, here A, and keeps
    // it from confirming.
    input.Capture(InputDevice::Pad);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, 1);
    pad.Deliver(devices);
    Frame();
    EXPECT_EQ(input.Captured(), "a");
    EXPECT_FALSE(input.Devices().Held("RPGConfirmJoy"));
}

}  // namespace
}  // namespace rpg::test
