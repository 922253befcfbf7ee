#include "backends/headless/HeadlessRunner.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "backends/headless/ScriptedRun.h"
#include "engine/Engine.h"

namespace rpg {

std::string FirstScene(const std::string& contentDir) {
    std::string path = contentDir + "/game.json";
    std::ifstream in(path);
    nlohmann::json game = nlohmann::json::parse(in, nullptr, false);
    if (!in || game.is_discarded() || !game.contains("firstScene") ||
        !game["firstScene"].is_string()) {
        Log::Error(path + ": expected {\"firstScene\": \"<scene name>\"}");
        return "";
    }
    return game["firstScene"].get<std::string>();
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
    if (!options.prefsPath.empty()) settings.prefs = OpenSqlitePreferenceStore(options.prefsPath);
    Engine engine(std::move(settings));

    std::string scene = options.scene.empty() ? FirstScene(options.contentDir) : options.scene;
    if (scene.empty() || !engine.LoadScene(scene)) return 1;
    uint64_t frames = run.Frames(60);
    for (uint64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
        run.BeforeFrame(engine);
        engine.RunFrame(1.0 / 60.0);
    }
    return run.Finish(engine);
}

}  // namespace rpg
