#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "platform/Math.h"

namespace rpg::test {

// The sample game as it ships, played headless at the fixed frame time: a test loads a scene and
// then plays it as someone would, pressing buttons, holding axes and tapping the screen.
class ScenarioFixture : public ::testing::Test {
  protected:
    // A new engine over the sample content with the generated art and sound; fails the test when
    // the scene is refused. Runs a few frames so that every start-up has happened.
    void Play(const std::string& scene, int settleFrames = 5) {
        EngineSettings settings;
        settings.contentDir = RPG_SOURCE_DIR "/content";
        settings.assetDirs = {RPG_BINARY_DIR "/assets"};
        settings.mobile = mobile;
        settings.battleLog = battleLog;
        settings.seed = seed;
        engine.reset();  // one engine at a time
        engine = std::make_unique<Engine>(std::move(settings));
        ASSERT_TRUE(engine->LoadScene(scene)) << Logged();
        Frames(settleFrames);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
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
    // A finger tap at canvas pixel (x, y) of the 1280x720 canvas, as an input script's `click`:
    // the finger goes down and up within one frame, then one more frame runs.
    void Tap(float x, float y) {
        engine->Input().AddTap({x, y});
        engine->Input().FingerDown(0, {x, y});
        engine->Input().FingerUp(0);
        Frames(2);
    }

    std::string Logged() const {
        std::string all;
        for (const LogLine& line : log.Lines())
            all += FormatLogLine(line) + "\n";
        return all;
    }

    // How the next Play runs: with the on-screen touch controls, with the battle log, its seed.
    bool mobile = false;
    bool battleLog = false;
    uint64_t seed = 0;
    LogCapture log;
    std::unique_ptr<Engine> engine;
};

}  // namespace rpg::test
