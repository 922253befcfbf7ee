/*
 * Drives the settings, backlog and controls windows with simulated keys, pad and touch, and checks
 * the widgets, the stored preferences and the focus. Each test opens a window, acts through its
 * buttons, then closes it and checks that what lay beneath is back. The touch runs expect no
 * selection and empty prompts, the key runs a focused widget at each step. The rebinding test also
 * ends the engine and starts another over the same preference file, since a binding has to survive
 * that.
 */
#include <gtest/gtest.h>

#include "Scripts/common/ControlBindings.h"
#include "Scripts/menus/BacklogWindow.h"
#include "Scripts/menus/SettingsWindow.h"
#include "Scripts/story/DialogBacklog.h"
#include "Scripts/story/TextSpeed.h"
#include "Scripts/world/TitleScreen.h"
#include "backends/sdl/SdlInput.h"
#include "engine/PreferenceStore.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "tests/game/menus/GameMenuFixture.h"

namespace rpg::test {

// The settings and the backlog from the game menu in Brinecliff, with the keys (moving the
// selection with the arrows) and by touch.
class SettingsScenarioTest : public GameMenuFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // The parameter is true for touch and false for keys. The window instances are read only after
    // the base SetUp has brought up the game; if either is null, the fatal assertion keeps the
    // test body from running.
    void SetUp() override {
        mobile = GetParam();
        arrows = true;
        GameMenuFixture::SetUp();
        settings = SettingsWindow::instance;
        backlog = BacklogWindow::instance;
        ASSERT_TRUE(settings && backlog);
    }
    // Paths start at the settings window's own object, hence the leading "Panel/". Callers use the
    // result unchecked, so a path has to match the scene exactly.
    SceneObject* Find(const char* path) const { return settings->window->FindChild(path); }

    SettingsWindow* settings = nullptr;
    BacklogWindow* backlog = nullptr;
};

TEST_P(SettingsScenarioTest, TheVolumesAndTheTextSpeedChangeAndTheMenuTakesTheFocusBack) {
    OpenMenu();
    Choose(menu->settings);
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Panel/SoundTab");
    // Two presses of Less must end at 0.8, which the label shows as "80%", while the press of More
    // must leave the effects at 1.
    Choose(Find("Panel/Sound/Music/Less"));
    Choose(Find("Panel/Sound/Music/Less"));
    Choose(Find("Panel/Sound/Effects/More"));
    Choose(Find("Panel/Sound/TextSpeed/Slow"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AUDIO_MUSIC_VOLUME"), 0.8f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AUDIO_EFFECTS_VOLUME"), 1);
    EXPECT_EQ(settings->musicValue->text, "80%");
    EXPECT_EQ(StoredTextSpeed(), TextSpeed::Slow);
    // The choice is marked by a child object of each speed's button, so one marker has to be on
    // and another one off.
    EXPECT_TRUE(Find("Panel/Sound/TextSpeed/Slow/Chosen")->ActiveSelf());
    EXPECT_FALSE(Find("Panel/Sound/TextSpeed/Instant/Chosen")->ActiveSelf());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "TextSpeed/Slow");
    // The keys' and pad's page is no use on a touch screen.
    EXPECT_EQ(settings->controlsTab->Owner().ActiveSelf(), !mobile);
    EXPECT_EQ(settings->prompt->text, mobile ? "" : "Return: choose    Escape: back");

    // Each Back closes one layer: the first leaves the menu open with the focus on the button that
    // opened the settings, the second closes the menu too.
    Back();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_EQ(Windows(), "menu");
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Extras/Settings");
    Back();
    EXPECT_EQ(Windows(), "");
}

TEST_P(SettingsScenarioTest, TheBacklogScrollsThroughTheLastLinesAndGivesTheFocusBack) {
    DialogBacklog* lines = DialogBacklog::instance;
    ASSERT_TRUE(lines);
    // Six lines are more than the window's four rows, so there is something to scroll. The even
    // ones have an empty speaker, to show that a line without one keeps its place.
    for (int i = 1; i <= 6; ++i)
        lines->Add(i % 2 ? "Elder Maren" : "", "Line " + std::to_string(i));
    OpenMenu();
    Choose(menu->backlog);
    ASSERT_TRUE(backlog->IsOpen());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Panel/Close");
    auto shown = [this] {
        std::string all;
        for (size_t i = 0; i < backlog->lineTexts.size(); ++i)
            all += backlog->speakerTexts[i]->text + ":" + backlog->lineTexts[i]->text + " ";
        return all;
    };
    // The window opens on the newest lines, 3 to 6 of 6, so there is nothing newer to go to.
    EXPECT_EQ(shown(), "Elder Maren:Line 3 :Line 4 Elder Maren:Line 5 :Line 6 ");
    EXPECT_FALSE(backlog->newerButton->IsInteractable());
    if (mobile) {
        Choose(backlog->olderButton);
        Choose(backlog->olderButton);
    } else {
        Hold("Vertical", 1, 2);
        Frames(2);
        Hold("Vertical", 1, 2);
    }
    EXPECT_EQ(shown(), "Elder Maren:Line 1 :Line 2 Elder Maren:Line 3 :Line 4 ");
    EXPECT_FALSE(backlog->olderButton->IsInteractable());
    EXPECT_EQ(backlog->prompt->text, mobile ? "" : "Up / Down: scroll    Escape: back");

    Back();
    EXPECT_FALSE(backlog->IsOpen());
    EXPECT_EQ(Windows(), "menu");
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Extras/Backlog");
}

// The title's settings button, over the main menu.
class TitleSettingsTest : public SettingsScenarioTest {
  protected:
    // Replaces the parent's SetUp instead of calling it, because these tests start on the title
    // and not in the game menu. The backlog pointer therefore stays null here.
    void SetUp() override {
        mobile = GetParam();
        arrows = true;
        Play("Title", 30);
        menu = GameMenu::instance;
        settings = SettingsWindow::instance;
        title = Objects::FindFirst<TitleScreen>();
        ASSERT_TRUE(menu && settings && title);
        if (mobile)
            Tap(640, 360);  // the prompt
        else
            Press("RPGConfirmPC");
        // The prompt has to give way to the main menu first, or the tests would have nothing for
        // the settings to cover.
        ASSERT_TRUE(title->mainMenu->ActiveSelf());
    }
    TitleScreen* title = nullptr;
};

TEST_P(TitleSettingsTest, TheSettingsLieOverTheMainMenuAndGiveItBack) {
    // The settings button is a sibling of the main menu object, so hiding the menu does not hide
    // the button along with it.
    Choose(Ref<SceneObject>(title->mainMenu->Parent()->FindChild("Settings")));
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_FALSE(title->mainMenu->ActiveSelf());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "Panel/SoundTab");
    Choose(Find("Panel/Sound/TextSpeed/Fast"));
    EXPECT_EQ(StoredTextSpeed(), TextSpeed::Fast);
    // Confirm on the window's buttons is theirs, not the title's.
    EXPECT_FALSE(title->mainMenu->ActiveSelf());
    if (mobile)
        Choose(Find("Panel/Close"));
    else
        Press("RPGCancelPC");
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(title->mainMenu->ActiveSelf());
    EXPECT_EQ(engine->ActiveScene(), "Title") << "the cancel closed the window, not the title";
    EXPECT_EQ(Selected(), mobile ? "nothing" : "MainMenu/NewGame");

    // Over the difficulty panel too, closing them leads back to the main menu.
    Choose(title->newGameBtn);
    ASSERT_TRUE(title->difficultySettings->ActiveSelf());
    // Tapped in the keys run as well, while the difficulty panel is what the window has to cover.
    TapOn(*title->mainMenu->Parent()->FindChild("Settings")->GetComponent<Button>());
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_FALSE(title->difficultySettings->ActiveSelf());
    Choose(Find("Panel/Close"));
    EXPECT_TRUE(title->mainMenu->ActiveSelf());
    EXPECT_EQ(Selected(), mobile ? "nothing" : "MainMenu/NewGame");
}

// The names must agree with SetUp, where true means touch. The parent's tests are not run for this
// class; they have their own instantiation below.
INSTANTIATE_TEST_SUITE_P(KeysAndTouch, TitleSettingsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

INSTANTIATE_TEST_SUITE_P(KeysAndTouch, SettingsScenarioTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keys"; });

// The controls page, on the keys: a key rebound there drives the game at once and after a
// restart, and confirm always keeps one.
class RebindingTest : public GameMenuFixture {
  protected:
    // The store is opened before the base SetUp so that the game runs over a real file, which the
    // second launch can read again. The test body then starts on the controls page.
    void SetUp() override {
        store = OpenSqlitePreferenceStore(path);
        arrows = true;
        GameMenuFixture::SetUp();
        settings = SettingsWindow::instance;
        OpenMenu();
        Choose(menu->settings);
        Choose(settings->controlsTab);
    }
    // The action number indexes the buttons and the texts alike, so both lists must keep the same
    // order; at() throws on a number outside them.
    const Ref<Button>& Row(int action) const { return settings->bindingButtons.at(size_t(action)); }
    std::string Keys(int action) const { return settings->bindingTexts.at(size_t(action))->text; }
    // Only for use after a row was chosen: the input system has to report that it took the
    // control. The two frames let the window show the result.
    void Control(InputDevice device, const std::string& control) {
        EXPECT_TRUE(engine->Input().ControlDown(device, control)) << control << " was not awaited";
        Frames(2);
    }
    // Keyboard keys into the window's devices, over the store as it is now.
    void PressKey(SdlInput& keys, SDL_Scancode code) {
        // One zeroed event serves for both the press and the release, with a frame after each so
        // that the game sees the key down and then up.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        keys.Handle(event);
        Frames(1);
        event.type = SDL_KEYUP;
        keys.Handle(event);
        Frames(1);
    }

    // Must stay above path: members are initialised in the order of declaration, and path is built
    // from it.
    TestContent folder;
    std::string path = folder.Path("prefs.sqlite");
    SettingsWindow* settings = nullptr;
};

TEST_F(RebindingTest, AReboundKeyDrivesTheGameAfterARestartAndConfirmNeverLosesItsLast) {
    Choose(Row(ControlBindings::Confirm));
    EXPECT_EQ(Keys(ControlBindings::Confirm), "...");
    EXPECT_EQ(settings->prompt->text, "Press the new key for Confirm");
    Control(InputDevice::Keyboard, "C");
    EXPECT_EQ(Keys(ControlBindings::Confirm), "C");
    EXPECT_EQ(Selected(), "Keys/Confirm");
    EXPECT_EQ(settings->prompt->text, "C: change    Escape: back");

    // The menu takes confirm's only key; confirm takes the menu's keys in exchange.
    Choose(Row(2));
    Control(InputDevice::Keyboard, "C");
    EXPECT_EQ(Keys(2), "C");
    EXPECT_EQ(Keys(ControlBindings::Confirm), "Tab, M");

    // Nothing pressed within the wait, or a cancel on the pad: nothing changes.
    Choose(Row(3));
    // Turns the wait into frames at 60 a second, plus two to get past its end: a wait of 5 would
    // run 302 frames.
    Frames(int(settings->waitForControl * 60) + 2);
    EXPECT_EQ(Keys(3), "J");
    EXPECT_FALSE(engine->Input().Capturing());
    Choose(Row(3));
    // The cancel must end only the wait for a key; the window staying open shows that the same
    // press did not close it too.
    Press("RPGCancelJoy");
    EXPECT_EQ(Keys(3), "J");
    EXPECT_TRUE(settings->IsOpen());
    // A pad in hand, the page names its buttons.
    engine->Input().ControlDown(InputDevice::Pad, "b");
    Frames(2);
    EXPECT_EQ(Keys(ControlBindings::Confirm), "A");
    EXPECT_EQ(settings->prompt->text, "A: change    B: back");

    // The next launch, over the same store: Tab confirms on the title, and the window's
    // devices read the bindings there.
    engine.reset();
    store = OpenSqlitePreferenceStore(path);
    Play("Title", 30);
    InputSystem& input = engine->Input();
    // Built after Play because it needs the new engine's input and preferences. The bindings are
    // loaded from the reopened store, and the last argument passes points through unchanged.
    SdlInput keys(input, KeyBindings::Load(engine->Prefs()), [](Vec2 point) { return point; });
    TitleScreen* title = Objects::FindFirst<TitleScreen>();
    ASSERT_TRUE(title);
    // Return is tried before Tab, since once a confirm has opened the main menu, a key that does
    // nothing could no longer be told apart.
    PressKey(keys, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(title->mainMenu->ActiveSelf()) << "Return confirms no more";
    PressKey(keys, SDL_SCANCODE_TAB);
    EXPECT_TRUE(title->mainMenu->ActiveSelf()) << Logged();
}

}  // namespace rpg::test
