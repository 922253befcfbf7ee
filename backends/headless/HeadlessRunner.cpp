/*
 * Runs the game without a window: the script is loaded first, then the engine is built from the
 * settings, and the start scene is loaded before the first frame. Each frame lets the script act
 * and then runs the engine with the frame time the script gave back. The settings and the loading
 * of the start scene are separate functions that other runners can share.
 */
#include "backends/headless/HeadlessRunner.h"

#include <chrono>
#include <thread>

#include "backends/headless/ScriptedRun.h"
#include "engine/Engine.h"

namespace rpg {

bool LoadStartScene(Engine& engine, const RunOptions& options) {
    if (!engine.Content().Exists()) {
        Log::Error(options.contentDir + ": the content folder does not exist");
        return false;
    }
    std::string fault;
    std::string scene = options.scene.empty() ? engine.Content().FirstScene(fault) : options.scene;
    // A failed search for the first scene leaves a fault to log; an empty scene name then ends the
    // start below.
    if (!fault.empty()) Log::Error(fault);
    return !scene.empty() && engine.LoadScene(scene);
}

EngineSettings SettingsFor(const RunOptions& options) {
    EngineSettings settings;
    settings.contentDir = options.contentDir;
    settings.assetDirs = options.assetDirs;
    settings.seed = options.seed;
    settings.mobile = options.mobile;
    settings.battleLog = options.battleLog;
    return settings;
}

int RunHeadless(const RunOptions& options) {
    ScriptedRun run(stdout);
    if (!run.Load(options)) return 1;
    EngineSettings settings = SettingsFor(options);
    // Replaces the seed from the options, and so must come after the script is loaded and before
    // the engine takes the settings.
    settings.seed = run.Seed();
    if (!options.prefsPath.empty()) settings.prefs = OpenSqlitePreferenceStore(options.prefsPath);
    Engine engine(std::move(settings));

    if (!run.Start(engine) || !LoadStartScene(engine, options)) return 1;
    uint64_t frames = run.Frames(60);
    // A game that asks to quit ends the run early, before the frame count is reached.
    for (uint64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
        double delta = run.BeforeFrame(engine, InputScript::kFrameTime);
        for (const std::string& file : run.TakeScreenshots())
            Log::Info("No screenshot without a window: " + file);
        // A backgrounded app waits on the clock, as on a phone, where a test can end it.
        if (engine.InBackground())
            std::this_thread::sleep_for(std::chrono::duration<double>(delta));
        engine.RunFrame(delta);
    }
    return run.Finish(engine);
}

}  // namespace rpg
