/*
 * Runs the game-over and credits scenes in the engine and checks where they lead and which of the
 * game's lasting objects survive. Reach starts in a field scene, so that the singletons exist
 * before the end scene loads. The tests then press buttons or call the screen's methods, let
 * frames pass for fades and scene changes, and compare the instance pointers with Refs taken
 * earlier. A Ref to an ended object tests false, which tells a replaced singleton from a kept one.
 */
#include <gtest/gtest.h>

#include "Scripts/world/Credits.h"
#include "Scripts/world/GameOver.h"
#include "platform/Image.h"
#include "platform/Objects.h"
#include "platform/SelectionOwner.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// "Load#Button" means the Button component on the object "Load". The two scene names have to match
// ones that Reach registers, and the SelectionOwner is there for the focus check.
const std::string kGameOver = WorldFixture::Scene(R"(
    {"name": "Events", "components": [{"class": "SelectionOwner"}]},
    {"name": "Game Over", "components": [{"class": "GameOver", "loadButton": "Load#Button",
      "gameOverMusic": 1, "mainMenuScene": "Title", "loadGameScene": "Loading"}]},
    {"name": "Canvas", "components": [{"class": "Canvas"}]},
    {"name": "Load", "components": [{"class": "Button"}]},
    {"name": "Quit", "components": [{"class": "Button"}]})");

// "Closing" starts inactive and its text opaque white, so that both the reveal and the later fade
// to (0, 0, 0, 0) show as changes.
const std::string kCredits = WorldFixture::Scene(R"(
    {"name": "Credits", "components": [{"class": "Credits", "credits": "Canvas/Closing",
      "creditsText": "Canvas/Closing/Text#Text", "nextScene": "Title", "creditsCanvas": "Canvas",
      "creditsMusic": 1}]},
    {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
      {"name": "Closing", "active": false, "children": [
        {"name": "Text", "components": [{"class": "Text", "color": [1, 1, 1, 1]}]}]}]})");

}  // namespace

// The field, then the game-over or credits scene loaded from it, as the game reaches them.
class EndScreensTest : public WorldFixture {
  protected:
    void Reach(const std::string& scene, bool touch = false) {
        Play("Field", touch,
             {{"Field", Scene()},
              {"GameOver", kGameOver},
              {"Credits", kCredits},
              {"Title", Scene()},
              {"Loading", Scene()}});
        // This frame has to come before the next line, which already uses GameMenu::instance.
        Frames(1);
        GameMenu::instance->ShowTouchControls(touch);
        Scenes::Load(scene);
        Frames(2);
        ASSERT_EQ(engine->ActiveScene(), scene) << Faults();
    }
    // Looks the component up afresh on each call, so it may be called only while the scene that
    // holds it is loaded. The same goes for Roll.
    static GameOver& Screen() { return *Objects::FindFirst<GameOver>(); }
    static Credits& Roll() { return *Objects::FindFirst<Credits>(); }
    static bool TouchShown() { return GameMenu::instance->touchController->ActiveSelf(); }
    void PressConfirm() { Tap("RPGConfirmPC"); }
};

TEST_F(EndScreensTest, GameOverPlaysItsMusicAndFocusesTheLoadButtonUnlessInTouchPlay) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        Reach("GameOver", touch);
        EXPECT_TRUE(AudioManager::instance->IsPlaying(1));
        // With keys both the button and the selection owner must report a selection; in touch play
        // neither may.
        EXPECT_EQ(Screen().loadButton->IsSelected(), !touch);
        EXPECT_EQ(Objects::FindFirst<SelectionOwner>()->Selected() != nullptr, !touch);
    }
}

// The bootstrap calls its copy "Game(Clone)" here and "GameManager(Clone)" in the sample game.
TEST_F(EndScreensTest, BackToTheTitleEndsTheGameStateSoThatAFreshOneStarts) {
    Reach("GameOver");
    Ref<GameManager> old = GameManager::instance;
    Ref<PlayerController> player = PlayerController::instance;
    // A marker: a game state that survived would still show 500, while a fresh one shows 0.
    old->currentGold = 500;
    Screen().QuitToMain();
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), "Title");
    EXPECT_FALSE(old) << "the old game state is gone";
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentGold, 0) << "the fresh one has the starting gold";
    // The same address as before means the player was kept, though the game state beside it was
    // replaced.
    EXPECT_EQ(PlayerController::instance.Get(), player.Get()) << "the rest stays";
}

TEST_F(EndScreensTest, LoadingTheLastSaveKeepsTheGameStateAndGivesTouchPlayItsControls) {
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keys");
        Reach("GameOver", touch);
        GameMenu::instance->ShowTouchControls(false);  // as the lost battle left them
        Ref<GameManager> game = GameManager::instance;
        // A marker that must outlive the scene change, since the game state is kept here and not
        // made anew.
        game->loadedSaveId = 3;
        Screen().LoadLastSave();
        Frames(2);
        EXPECT_EQ(engine->ActiveScene(), "Loading");
        EXPECT_EQ(GameManager::instance.Get(), game.Get());
        EXPECT_EQ(game->loadedSaveId, 3);
        EXPECT_EQ(TouchShown(), touch);
    }
}

TEST_F(EndScreensTest, TheCreditsEndInTheirOrderAndTheNextSceneStartsAFreshGame) {
    // Touch play, so that the controls are showing beforehand and finding them hidden is the
    // credits' doing.
    Reach("Credits", true);
    EXPECT_FALSE(TouchShown()) << "the touch controls are hidden";
    EXPECT_TRUE(AudioManager::instance->IsPlaying(1));
    // These plain references point into the credits scene and must not be used once "Title" has
    // loaded; the Refs below may be tested after that.
    SceneObject& closing = *Roll().credits;
    Text& text = *Roll().creditsText;
    Ref<GameManager> game = GameManager::instance;
    Ref<PlayerController> player = PlayerController::instance;
    Ref<GameMenu> menu = GameMenu::instance;
    Ref<AudioManager> audio = AudioManager::instance;
    Ref<ScreenFade> fade = ScreenFade::instance;

    engine->Input().Virtual().SetButton("RPGConfirmTouch", true);
    Frames(2);
    engine->Input().Virtual().SetButton("RPGConfirmTouch", false);
    EXPECT_FALSE(closing.ActiveSelf()) << "the touch button is not the platform's";

    PressConfirm();
    EXPECT_TRUE(closing.ActiveSelf());
    // At 60 frames a second, 1.5 s is 90 frames. The fade must still be off 89 frames after the
    // tap and on after 91, which leaves a frame of slack on either side.
    Frames(89);
    EXPECT_FALSE(fade->fading);
    Frames(2);
    EXPECT_TRUE(fade->fading) << "after 1.5 s the screen fades to black";
    // About 2.5 s after the tap the text is clear and the fade is over, yet the game's objects
    // must still be alive: they end only with the change of scene.
    Frames(60);
    EXPECT_EQ(text.color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(fade->fading) << "and back";
    EXPECT_TRUE(game && player && menu && audio);
    Frames(60);
    EXPECT_EQ(engine->ActiveScene(), "Title");
    // The condition is false only if all five are gone, the player included, whom quitting from
    // the game-over screen keeps.
    EXPECT_FALSE(game || player || menu || audio || fade) << "the game's objects ended";
    ASSERT_TRUE(GameManager::instance && PlayerController::instance && GameMenu::instance &&
                AudioManager::instance)
        << "the next scene made fresh ones";
}

// Kept across the scene change, as steps after the load need, a second ending would load the
// next scene again and end the fresh game objects.
TEST_F(EndScreensTest, TheEndingStartsOnceHoweverOftenConfirmIsPressed) {
    Reach("Credits");
    Roll().Owner().KeepAcrossScenes();
    Roll().creditsCanvas->KeepAcrossScenes();
    // Five rounds of a key press and a direct call make ten requests to end, through both ways in.
    for (int i = 0; i < 5; ++i) {
        PressConfirm();
        Roll().EndCredits();
    }
    // Stops at the first frame in "Title", within 4 s at most, so that the single frame below is
    // the new scene's own and the fresh game state is caught early.
    for (int i = 0; i < 60 * 4 && engine->ActiveScene() != "Title"; ++i)
        Frames(1);
    ASSERT_EQ(engine->ActiveScene(), "Title");
    Frames(1);  // the new scene's bootstrap
    Ref<GameManager> fresh = GameManager::instance;
    ASSERT_TRUE(fresh);
    // A second ending would need time to run, so the fresh state has to be the same object a
    // second later.
    Frames(60);
    EXPECT_EQ(GameManager::instance.Get(), fresh.Get()) << "the fresh game state lives on";
    EXPECT_EQ(Fade().fadeScreenImage->color.a, 0) << "the fresh fade is clear";
    Frames(60 * 3);
    EXPECT_FALSE(Objects::Find("Canvas")) << "the credits screen went at the very end";
}

}  // namespace rpg::test
