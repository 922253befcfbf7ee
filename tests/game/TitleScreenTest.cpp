/*
 * Plays the title screen from its prompt through the menus to a new game or a loaded slot, and
 * back again. The tests use three small scenes: the title, the village and the loading scene
 * between a saved slot and its place. Persistent objects such as the player, the fade and the game
 * state are carried from scene to scene, and the later tests check that they are created once and
 * are ready before a scene's own components start. A requested scene opens in a following frame,
 * so the tests run frames before they look at it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Scripts/world/DirectionalLight.h"
#include "Scripts/world/TitleScreen.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"
#include "platform/SelectionOwner.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// The title: a prompt, the main menu (its continue button hidden until shown), the difficulty
// and load panels, and the title screen; a new game opens the village.
const std::string kTitle = R"({"name": "Events", "components": [{"class": "SelectionOwner"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Prompt", "children": [
      {"name": "Text", "components": [{"class": "Text", "text": "Press Start", "color": [1, 1, 1, 1]}]}]},
    {"name": "Main", "active": false, "children": [
      {"name": "New", "components": [{"class": "Button"}]},
      {"name": "Continue", "active": false, "components": [{"class": "Button"}]}]},
    {"name": "Difficulty", "active": false, "children": [
      {"name": "Normal", "components": [{"class": "Button", "onClick": [
        {"target": "Title", "component": "TitleScreen", "operation": "NewGame", "argument": 1}]}]}]},
    {"name": "Load", "active": false, "children": [
      {"name": "Slot1", "components": [{"class": "Button", "onClick": [
        {"target": "Title", "component": "TitleScreen", "operation": "Continue", "argument": 1}]}]}]}]},
  {"name": "Title", "components": [{"class": "TitleScreen", "music": 1,
    "newGameScene": "Village", "continueButton": "Canvas/Main/Continue", "mainMenu": "Canvas/Main",
    "difficultySettings": "Canvas/Difficulty", "loadGame": "Canvas/Load",
    "pressStartText": "Canvas/Prompt/Text#Text", "pressStart": "Canvas/Prompt",
    "touchPrompt": "Tap to Start",
    "newGameBtn": "Canvas/Main/New#Button", "continueBtn": "Canvas/Main/Continue#Button",
    "normalBtn": "Canvas/Difficulty/Normal#Button", "slot1Btn": "Canvas/Load/Slot1#Button",
    "es": "Events#SelectionOwner", "loadGameScene": "Loading"}]})";

// Its position and direction differ from where the title leaves the player, so a test can tell
// whether the Player Start was applied.
const std::string kVillage = R"({"name": "Player Start", "position": [5, 6],
    "components": [{"class": "PlayerStart", "facePlayerLeft": true}]})";

const std::string kLoading = R"({"name": "Loading", "components": [
    {"class": "LoadingScene", "waitToLoad": 0.25, "titleScene": "Title"}]})";

// The instance of every persistent kind, in the bootstrap's order.
std::vector<Component*> Instances() {
    return {ScreenFade::instance,   PlayerController::instance, GameManager::instance,
            AudioManager::instance, ControlManager::instance,   DirectionalLight::instance};
}

// The only active component of its class is its instance.
template <class T>
bool OnlyInstance() {
    // Fails when there is no such component, when there is a second one, and when the one found
    // isn't the published instance.
    return Objects::FindAll<T>() == std::vector<T*>{T::instance.Get()};
}

// Reads at its own start whether the bootstrap of its scene has published every instance.
class InstanceProbe : public Component {
  public:
    // Stays false if the probe never starts, so the test can't pass by accident.
    bool allSet = false;
    void OnStart() override {
        std::vector<Component*> all = Instances();
        allSet = std::find(all.begin(), all.end(), nullptr) == all.end();
    }
    static void Describe(ClassBuilder<InstanceProbe>&) {}
};

}  // namespace

// Registers the class under its name, which is how the scene text in the bootstrap test can ask
// for it.
RPG_COMPONENT(InstanceProbe);

class TitleScreenTest : public WorldFixture {
  protected:
    // Supplies all three scenes even when a test stays on the title, so a new game and a continue
    // find their targets.
    void PlayTitle(bool mobile = false) {
        Play("Title", mobile,
             {{"Title", Scene(kTitle)}, {"Village", Scene(kVillage)}, {"Loading", Scene(kLoading)}});
        Frames(1);
    }
    // Looks the title up on each call, because a restart replaces the object and a reference kept
    // from before would no longer be valid.
    static TitleScreen& Title() { return *Objects::FindFirst<TitleScreen>(); }
    // Paths start below the canvas. A missing object is reported with its path before it is
    // dereferenced, so the cause stands in the output.
    SceneObject& Get(const std::string& path) const {
        SceneObject* found = engine->Find("Canvas")->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    bool Shown(const std::string& path) const { return Get(path).ActiveSelf(); }
    // May be null, since nothing is selected in touch play.
    static SceneObject* Selected() { return Objects::FindFirst<SelectionOwner>()->Selected(); }
    static bool Playing(const std::vector<Ref<AudioSource>>& list, size_t i) {
        return list[i]->IsPlaying();
    }
};

TEST_F(TitleScreenTest, ItStartsAtThePromptWithItsMusicAndNoTouchControls) {
    // Started in touch play, where the touch controls would otherwise be expected to show.
    PlayTitle(true);
    EXPECT_TRUE(Shown("Prompt"));
    EXPECT_FALSE(Shown("Main"));
    // The title scene has no Player Start, so the new player stays where it was created.
    EXPECT_EQ(Player().Owner().Position(), (Vec3{3, 1, 0}));
    EXPECT_FALSE(Fade().fadeScreenObject->ActiveSelf());
    // Matches the `music` value of 1 in the title's scene text, used as an index into the list.
    EXPECT_TRUE(Playing(AudioManager::instance->bgm, 1));
    const Engine::Display& display = engine->DisplayRequest();
    EXPECT_TRUE(display.width == 1280 && display.height == 720 && display.fullScreen);
    GameMenu& menu = *GameMenu::instance;
    for (SceneObject* control :
         {menu.touchMenuButton.Get(), menu.touchController.Get(), menu.touchConfirmButton.Get()})
        EXPECT_FALSE(control->ActiveSelf()) << control->Name() << ": hidden even in touch play";
    Tap("RPGMenuPC");
    EXPECT_FALSE(Game().gameMenuOpen) << "the menu key opens no game menu over the title";

    Text& prompt = *Title().pressStartText;
    EXPECT_EQ(prompt.color.a, 0) << "the opaque prompt blinks off at once";
    // At 60 frames a second half a second is 30 frames; one more makes sure the moment has passed.
    Frames(31);
    EXPECT_EQ(prompt.color.a, 1) << "and on again half a second later";
}

TEST_F(TitleScreenTest, ConfirmShowsTheMainMenuWithContinueUsableOnlyAfterASave) {
    // With keys the selection goes to Continue if there is a save and to New if not. Touch play
    // selects nothing, as a tap needs no starting point.
    const struct {
        bool saved, mobile;
        const char* selected;  // "" for none
    } cases[] = {
        {false, false, "New"},
        {true, false, "Continue"},
        {false, true, ""},
        {true, true, ""},
    };
    for (const auto& c : cases) {
        PlayTitle(c.mobile);
        // Written after the title has started, so the flag has to be read when the menu opens. The
        // unsaved touch case follows a saved one and therefore relies on PlayTitle beginning
        // without the flag.
        if (c.saved) Prefs::SetInt("Saved", 1);
        Tap("RPGConfirmPC");
        SCOPED_TRACE(std::string(c.saved ? "saved" : "never saved") +
                     (c.mobile ? ", touch" : ", keyboard"));
        EXPECT_FALSE(Shown("Prompt"));
        EXPECT_TRUE(Shown("Main"));
        // Continue is shown in every case; without a save it just can't be used.
        EXPECT_TRUE(Shown("Main/Continue"));
        EXPECT_EQ(Title().continueBtn->IsInteractable(), c.saved);
        EXPECT_TRUE(Playing(AudioManager::instance->sfx, 0));
        SceneObject* selected = Selected();
        EXPECT_EQ(selected ? selected->Name() : "", c.selected);
    }
}

TEST_F(TitleScreenTest, CancelRestartsTheTitleFromEitherPanelButNotFromTheMainMenu) {
    using Open = void (TitleScreen::*)();
    // The panel is opened by calling the title directly through a member pointer, and the cancel
    // button varies between keyboard and gamepad.
    const struct {
        const char* what;
        Open open;
        const char* cancel;
        bool restarts;
    } cases[] = {
        {"difficulty", &TitleScreen::OpenDifficultySettings, "RPGCancelPC", true},
        {"load", &TitleScreen::OpenLoadGame, "RPGCancelJoy", true},
        {"main menu", &TitleScreen::ShowMainMenu, "RPGCancelPC", false},
    };
    for (const auto& c : cases) {
        PlayTitle();
        TitleScreen* before = &Title();
        (before->*c.open)();
        Frames(1);
        Tap(c.cancel);
        // The cancel asks for the title scene again, and this frame lets it open.
        Frames(1);
        // A restart brings a new TitleScreen, so the addresses differ. The old pointer may be
        // dangling by now and is compared but not dereferenced.
        EXPECT_EQ(&Title() != before, c.restarts) << c.what;
        EXPECT_EQ(Shown("Prompt"), c.restarts) << c.what;
        EXPECT_EQ(Shown("Main"), !c.restarts) << c.what;
    }
}

// A phone has no button to press: the prompt asks for a tap there and keeps its words elsewhere.
TEST_F(TitleScreenTest, ThePromptAsksForATapInTouchPlay) {
    for (bool mobile : {false, true}) {
        PlayTitle(mobile);
        EXPECT_EQ(Title().pressStartText->text, mobile ? "Tap to Start" : "Press Start");
    }
}

TEST_F(TitleScreenTest, TheDifficultyPanelSelectsNormalAndHidesTheMainMenu) {
    PlayTitle();
    // The main menu is opened first, so that hiding it is something the panel really has to do.
    Title().ShowMainMenu();
    Frames(1);
    Title().OpenDifficultySettings();
    Frames(1);
    EXPECT_FALSE(Shown("Main"));
    EXPECT_TRUE(Shown("Difficulty"));
    EXPECT_EQ(Selected(), &Get("Difficulty/Normal"));
}

TEST_F(TitleScreenTest, NewGameSetsExactlyItsDifficultyAndOpensTheNewGameScene) {
    // Whatever was set before, 0, 1 and 2 leave just easy, normal or hard set, even when all three
    // were. The unknown 7 changes no flag, yet it opens the village like the rest.
    const struct {
        int difficulty;
        bool easy, normal, hard;  // before
        bool easyAfter, normalAfter, hardAfter;
        bool mobile;
    } cases[] = {
        {1, true, false, true, false, true, false, false},
        {1, true, true, true, false, true, false, true},
        {0, false, true, false, true, false, false, false},
        {2, true, false, false, false, false, true, false},
        {7, true, false, true, true, false, true, false},  // unknown: as they were
    };
    for (const auto& c : cases) {
        PlayTitle(c.mobile);
        Game().easy = c.easy;
        Game().normal = c.normal;
        Game().hard = c.hard;
        // Taken away first, so the later check shows that NewGame gives the player its movement
        // back.
        Player().canMove = false;
        Title().NewGame(c.difficulty);
        SCOPED_TRACE("NewGame(" + std::to_string(c.difficulty) + ")");
        EXPECT_EQ(Game().easy, c.easyAfter);
        EXPECT_EQ(Game().normal, c.normalAfter);
        EXPECT_EQ(Game().hard, c.hardAfter);
        // This and the next three checks come before a frame has run, so they cover what NewGame
        // does at once; the village opens only in the frame after.
        EXPECT_TRUE(Game().cutSceneActive);
        EXPECT_TRUE(Player().canMove);
        EXPECT_TRUE(Fade().fadeScreenObject->ActiveSelf());
        // The touch controls, hidden on the title, return for a new game in touch play and stay
        // hidden with keys.
        EXPECT_EQ(GameMenu::instance->touchController->ActiveSelf(), c.mobile);
        Frames(1);
        EXPECT_EQ(engine->ActiveScene(), "Village");
    }
}

TEST_F(TitleScreenTest, ANewGameOrAContinueWhoseSceneIsRefusedLeavesTheTitleUsable) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "touch" : "keys");
        PlayTitle(mobile);
        // No scene has this name, so the request will be refused after NewGame has already begun
        // to hand over the screen.
        Title().newGameScene = "Nowhere";
        Title().OpenDifficultySettings();
        Frames(1);
        // Goes through the button's own onClick entry, which calls NewGame with 1, in place of a
        // direct call.
        Get("Difficulty/Normal").GetComponent<Button>()->Select();
        Tap("Submit");  // the click asks for the scene within a frame, as play does
        Frames(2);
        EXPECT_EQ(engine->ActiveScene(), "Title");
        // Two errors are expected: one names the missing scene and the other comes from the title,
        // which has noticed the refusal.
        EXPECT_TRUE(log.Contains(Log::Level::Error, "there is no scene \"Nowhere\""));
        EXPECT_TRUE(log.Contains(Log::Level::Error, "[TitleScreen] The scene \"Nowhere\""));
        // NewGame turns the fade on and, in touch play, the controls too, so a refusal has to take
        // both back or the title would stay covered.
        EXPECT_FALSE(Fade().fadeScreenObject->ActiveSelf()) << "nothing covers the title";
        EXPECT_FALSE(GameMenu::instance->touchController->ActiveSelf());
        EXPECT_TRUE(Game().cutSceneActive) << "the title still owns the screen";
        EXPECT_TRUE(Shown("Difficulty")) << "the panel waits for another pick";

        // The same title goes on to the load panel, which shows that the first refusal left it
        // working.
        Title().loadGameScene = "Nowhere";
        Title().OpenLoadGame();
        Get("Load/Slot1").GetComponent<Button>()->Select();
        Tap("Submit");
        Frames(2);
        // The slot number is kept even though the loading scene couldn't be opened.
        EXPECT_EQ(Game().loadedSaveId, 1);
        EXPECT_FALSE(Fade().fadeScreenObject->ActiveSelf());
        Tap("RPGCancelPC");
        Frames(1);
        EXPECT_TRUE(Shown("Prompt")) << "cancel still restarts the title";
    }
}

TEST_F(TitleScreenTest, ContinueOpensTheLoadingSceneWhichRestoresTheSlotAndItsScene) {
    PlayTitle();
    // Writes the values of slot 3 by hand; the slot number ends each key, and Continue(3) must
    // lead back to exactly these.
    Prefs::SetString("Current_Scene_Slot3", "Village");
    for (const char* axis : {"x", "y", "z"})
        Prefs::SetFloat(std::string("Player_Position_") + axis + "_Slot3", 2.5f);
    Prefs::SetInt("Gold_Slot3", 77);
    // Set by hand so that the check at the end proves the load clears it.
    Game().cutSceneActive = true;
    Title().Continue(3);
    EXPECT_EQ(Game().loadedSaveId, 3);
    EXPECT_TRUE(Fade().fadeScreenObject->ActiveSelf());
    Frames(1);
    ASSERT_EQ(engine->ActiveScene(), "Loading");
    // The loading scene waits 0.25 seconds, about 15 frames, so 30 leave room for the scene change
    // that follows.
    Frames(30);
    EXPECT_EQ(engine->ActiveScene(), "Village");
    EXPECT_EQ(Game().currentGold, 77);
    EXPECT_FALSE(Game().cutSceneActive);
    EXPECT_EQ(Player().Owner().Position(), (Vec3{2.5f, 2.5f, 2.5f}))
        << "the saved place, not the scene's Player Start";
}

TEST_F(TitleScreenTest, ReturningToTheTitleCreatesNothingTwice) {
    PlayTitle();
    // Kept as pointers, so the comparison after the round trip finds a replaced object even if it
    // looks the same.
    std::vector<Component*> originals = Instances();
    Title().NewGame(1);
    Frames(2);
    ASSERT_EQ(engine->ActiveScene(), "Village");
    // The village's Player Start is at (5, 6), so remaining at (3, 1) shows that it places just a
    // player created with the scene.
    EXPECT_EQ(Player().Owner().Position(), (Vec3{3, 1, 0}))
        << "a player carried over is not moved to the Player Start";
    Scenes::Load("Title");
    Frames(2);
    ASSERT_EQ(engine->ActiveScene(), "Title");
    // Proves that the instances are the same objects; the checks below add that no spare copies
    // were left beside them.
    EXPECT_EQ(Instances(), originals);
    EXPECT_TRUE(OnlyInstance<ScreenFade>());
    EXPECT_TRUE(OnlyInstance<PlayerController>());
    EXPECT_TRUE(OnlyInstance<GameManager>());
    EXPECT_TRUE(OnlyInstance<AudioManager>());
    EXPECT_TRUE(OnlyInstance<ControlManager>());
    EXPECT_TRUE(OnlyInstance<DirectionalLight>());
}

TEST_F(TitleScreenTest, TheBootstrapPublishesEveryInstanceBeforeItsSceneStartsAndPlacesANewPlayer) {
    // Opens the village directly, so its bootstrap has to create the player. The probe is appended
    // as a further object, and its start is the moment at which the instances must be there.
    Play("Village", false, {{"Village", Scene(kVillage + R"(, {"name": "Probe", "components": [
             {"class": "InstanceProbe"}]})")}});
    Frames(1);
    EXPECT_TRUE(Objects::FindFirst<InstanceProbe>()->allSet);
    EXPECT_EQ(Player().Owner().Position(), (Vec3{5, 6, 0}));
    EXPECT_EQ(Player().animator->GetFloat("lastMoveX"), -1) << "the Player Start turns it left";
    EXPECT_EQ(Player().animator->GetFloat("lastMoveY"), 0);
    // A persistent object must be marked as kept, or the next scene change would destroy it and
    // leave its instance empty.
    for (Component* kept : Instances())
        EXPECT_TRUE(kept->Owner().KeptAcrossScenes()) << kept->Owner().Name();
}

}  // namespace rpg::test
