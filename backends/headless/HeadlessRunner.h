#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rpg {

struct RunOptions {
    std::string contentDir = "content";
    std::vector<std::string> assetDirs;
    std::string scene;    // empty: the content's first scene
    uint64_t frames = 0;  // 0: as long as the input script, or 60 frames without one
    std::string inputFile;
    uint64_t seed = 0;
    std::string prefsPath;      // empty: an in-memory store
    std::string dumpStateFile;  // written at exit when set
    bool mobile = false;        // played with the on-screen touch controls (App::IsMobile)
    bool battleLog = false;     // every battle action in the log (App::BattleLogOn)
    std::string recordFile;     // the run's input is written there as an input script
    bool watch = false;         // the scene reloads when its files change
};

struct EngineSettings;

// The engine settings a run asks for (without the preference store, which each run opens).
EngineSettings SettingsFor(const RunOptions& options);

// Runs a scene without a window at a fixed 1/60 s frame time, printing the log to standard
// output. Returns the process exit code: 0, or 1 when the scene or the script is broken or an
// expectation of the script failed.
int RunHeadless(const RunOptions& options);

class Engine;

// Loads the scene a run starts with: the one asked for, else game.json's first scene. False
// with the fault logged: no content folder, a broken game.json, or a scene that does not load.
bool LoadStartScene(Engine& engine, const RunOptions& options);

}  // namespace rpg
