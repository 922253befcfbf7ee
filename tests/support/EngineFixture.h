#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestContent.h"

namespace rpg::test {

// An engine over a temporary content folder, with the log captured and the journal cleared.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() { Recorder::Journal().clear(); }

    Engine& Start() {
        EngineSettings settings;
        settings.contentDir = content.Dir();
        settings.assetDirs = assetDirs;
        settings.battleLog = battleLog;
        engine = std::make_unique<Engine>(std::move(settings));
        return *engine;
    }
    // Writes the scene and loads it into a new engine; fails the test when it is refused.
    Engine& StartWith(const std::string& sceneJson, const std::string& name = "Main") {
        content.Write("scenes/" + name + ".json", sceneJson);
        Start();
        EXPECT_TRUE(engine->LoadScene(name)) << Faults();
        return *engine;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }
    std::string Faults() const {
        std::string all;
        for (const LogLine& line : log.Lines())
            all += line.text + "\n";
        return all;
    }
    static std::vector<std::string>& Journal() { return Recorder::Journal(); }

    TestContent content;
    std::vector<std::string> assetDirs;  // generated-asset folders of the engines it starts
    bool battleLog = false;              // the engines it starts write the battle log
    LogCapture log;
    std::unique_ptr<Engine> engine;
};

}  // namespace rpg::test
