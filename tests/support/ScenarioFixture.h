#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Scripts/state/GameManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/world/PlayerController.h"
#include "engine/ContentWatcher.h"
#include "engine/Engine.h"
#include "engine/FileText.h"
#include "engine/LogSink.h"
#include "platform/Button.h"
#include "platform/Math.h"
#include "platform/Objects.h"
#include "platform/SelectionOwner.h"
#include "platform/Widget.h"
#include "tests/support/TestContent.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

// The sample game as it ships, played headless at the fixed frame time: a test loads a scene and
// then plays it as someone would, pressing buttons, holding axes and tapping the screen.
class ScenarioFixture : public ::testing::Test {
  protected:
    // A new engine over the sample content with the generated art and sound; fails the test when
    // the scene is refused. Runs a few frames so that every start-up has happened.
    void Play(const std::string& scene, int settleFrames = 5) {
        EngineSettings settings;
        settings.contentDir = SourceDir() + "/content";
        if (watch) {
            editable = std::make_unique<TestContent>();
            std::filesystem::copy(settings.contentDir, editable->Dir(),
                                  std::filesystem::copy_options::recursive);
            settings.contentDir = editable->Dir();
        }
        settings.assetDirs = {BinaryDir() + "/assets"};
        settings.mobile = mobile;
        settings.battleLog = battleLog;
        settings.seed = seed;
        settings.prefs = std::move(store);
        watcher.reset();
        engine.reset();  // one engine at a time
        engine = std::make_unique<Engine>(std::move(settings));
        if (watch) watcher = std::make_unique<ContentWatcher>(*engine);
        ASSERT_TRUE(engine->LoadScene(scene)) << Logged();
        Frames(1);
        if (!playOpening) SkipOpening();
        Frames(settleFrames - 1);
    }
    // The game past Brinecliff's opening cut scene: where it plays, its hand-over runs at once;
    // elsewhere its events are simply marked as seen.
    void SkipOpening() {
        EventManager* events = EventManager::instance;
        if (!events || events->CheckIfComplete("Opening Seen")) return;
        events->MarkEventComplete("Opening Faded");
        Frames(2);
        for (const char* step : {"Opening Heard", "Opening Seen"})
            events->MarkEventComplete(step);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (watcher) watcher->BeforeFrame();
            engine->RunFrame(1.0 / 60.0);
        }
    }
    // With `watch`: replaces `from` with `to` in a file of the content's copy, as a game maker's
    // editor saves it, a second after the last save on the file's clock (two saves within one
    // tick of a coarse clock would look alike).
    void Edit(const std::string& relative, const std::string& from, const std::string& to) {
        std::string path = editable->Path(relative), text;
        ReadFileText(path, text);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << relative;
        editable->Write(relative, text.replace(at, from.size(), to));
        saved += std::chrono::seconds(1);
        std::filesystem::last_write_time(path, saved);
    }
    // A device button down for one frame, then up for one.
    void Press(const std::string& button = "RPGConfirmPC") {
        engine->Input().Devices().SetButton(button, true);
        Frames(1);
        engine->Input().Devices().SetButton(button, false);
        Frames(1);
    }
    // A device axis held at `value` for `frames` frames, then let go.
    void Hold(const std::string& axis, float value, int frames) {
        engine->Input().Devices().SetAxis(axis, value);
        Frames(frames);
        engine->Input().Devices().SetAxis(axis, 0);
    }
    // Walks the player with the keys, or the touch stick when `mobile`, towards a point (its
    // middle, half a unit above its feet), each axis fully pressed until it is within a tenth of
    // a unit; false when it has not arrived within `maxFrames`, stuck against a wall for instance.
    bool WalkTo(Vec2 target, int maxFrames = 600) {
        InputSystem::Layer& controls =
            mobile ? engine->Input().Virtual() : engine->Input().Devices();
        auto towards = [](float from, float to) {
            return std::abs(to - from) < 0.1f ? 0.0f : to > from ? 1.0f : -1.0f;
        };
        bool there = false;
        for (int i = 0; i < maxFrames && !there; ++i) {
            Vec3 at = PlayerController::instance->Owner().Position();
            float h = towards(at.x, target.x), v = towards(at.y, target.y);
            there = h == 0 && v == 0;
            controls.SetAxis("Horizontal", h);
            controls.SetAxis("Vertical", v);
            if (!there) Frames(1);
        }
        controls.SetAxis("Horizontal", 0);
        controls.SetAxis("Vertical", 0);
        return there;
    }
    // A finger tap at canvas pixel (x, y) of the 1280x720 canvas, as an input script's `click`:
    // the finger goes down and up within one frame, then one more frame runs.
    void Tap(float x, float y) {
        engine->Input().AddTap({x, y});
        engine->Input().FingerDown(0, {x, y});
        engine->Input().FingerUp(0);
        Frames(2);
    }

    // A tap on the middle of a widget, where it was laid out last.
    void TapOn(const Widget& widget) {
        Rect at = widget.ScreenRect();
        Tap(at.x + at.width / 2, at.y + at.height / 2);
    }
    // A tap on the button in touch play; on the keys the selection moves to it (by the arrows
    // with `arrows`, else at once) and confirm presses it.
    void Choose(Button& button) {
        if (mobile) {
            TapOn(button);
            return;
        }
        if (!arrows) button.Select();
        for (int i = 0; i < 12 && !button.IsSelected(); ++i)
            Arrow(button.ScreenRect());
        ASSERT_TRUE(button.IsSelected()) << button.Owner().Path();
        Press("RPGConfirmPC");
    }
    // One step of the selection with the arrow keys, from the selected button towards `to`.
    void Arrow(Rect to) {
        SceneObject* selected = Objects::FindFirst<SelectionOwner>()->Selected();
        ASSERT_NE(selected, nullptr) << "nothing is selected";
        Rect from = selected->GetComponent<Button>()->ScreenRect();
        float dx = to.x - from.x, dy = to.y - from.y;
        if (std::abs(dx) > std::abs(dy))
            Hold("Horizontal", dx > 0 ? 1 : -1, 2);
        else
            Hold("Vertical", dy > 0 ? -1 : 1, 2);
        Frames(2);
    }
    // The touch confirm button (the virtual "RPGConfirmTouch") down for one frame, then up.
    void PressTouchConfirm() {
        engine->Input().Virtual().SetButton("RPGConfirmTouch", true);
        Frames(1);
        engine->Input().Virtual().SetButton("RPGConfirmTouch", false);
        Frames(1);
    }

    // Confirm as the player would: the key, or the on-screen button in touch play.
    void Confirm() { mobile ? PressTouchConfirm() : Press(); }
    // Confirms until the dialog box has closed (at most `lines` times); false if it stays open.
    bool TalkThrough(int lines = 20) {
        const GameManager* game = GameManager::instance;
        for (int i = 0; i < lines && game->dialogActive; ++i)
            Confirm();
        return !game->dialogActive;
    }

    // From the title's prompt: New Game on Normal, by keys or by taps; runs until the new-game
    // scene is loaded (or two seconds have gone by).
    void StartNewGame() {
        SceneObject* canvas = Objects::Find("Canvas");
        for (const char* button : {"PressStart", "MainMenu/NewGame", "Difficulty/Normal"}) {
            if (mobile)
                TapOn(*canvas->FindChild(button)->GetComponent<Button>());
            else
                Press();
            Frames(5);
        }
        const std::string title = Scenes::ActiveName();
        for (int i = 0; i < 120 && Scenes::ActiveName() == title; ++i)
            Frames(1);
    }

    std::string Logged() const { return log.Text(); }

    // Set before Play: the game is played as on a phone, with the on-screen controls (--mobile).
    bool mobile = false;
    // Choose moves the selection with the arrow keys, as a player does, rather than at once.
    bool arrows = false;
    // Set before Play: Brinecliff's opening cut scene plays rather than being skipped.
    bool playOpening = false;
    // Set before Play: the preference store of the next engine (in memory when empty).
    std::unique_ptr<PreferenceStore> store;
    // Set before Play: the battle log (--battle-log) and the seed of the random source (--seed).
    bool battleLog = false;
    uint64_t seed = 0;
    // Set before Play: the game plays from a copy of the content that Edit changes, and the scene
    // reloads when a file of it changes (--watch).
    bool watch = false;
    std::unique_ptr<TestContent> editable;
    std::unique_ptr<ContentWatcher> watcher;
    std::filesystem::file_time_type saved = std::filesystem::file_time_type::clock::now();
    LogCapture log;
    std::unique_ptr<Engine> engine;
};

}  // namespace rpg::test
