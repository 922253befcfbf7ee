#include "backends/headless/HeadlessRunner.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backends/headless/InputScript.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/StateDump.h"

namespace rpg {

namespace {

// Prints every line at once and keeps the texts for the script's expectations.
class PrintingSink final : public LogSink {
  public:
    PrintingSink() : previous(CurrentLogSink()) { SetLogSink(this); }
    ~PrintingSink() override { SetLogSink(previous); }
    void Write(const LogLine& line) override {
        std::printf("%s\n", FormatLogLine(line).c_str());
        std::fflush(stdout);
        texts.push_back(line.text);
    }
    std::vector<std::string> texts;

  private:
    LogSink* previous;
};

}  // namespace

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

int RunHeadless(const RunOptions& options) {
    PrintingSink sink;
    InputScript script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.Load(options.inputFile, error)) {
            Log::Error(error);
            return 1;
        }
    }
    EngineSettings settings;
    settings.contentDir = options.contentDir;
    settings.assetDirs = options.assetDirs;
    settings.seed = options.seed;
    settings.mobile = options.mobile;
    settings.mobile = options.mobile;
    if (!options.prefsPath.empty()) settings.prefs = OpenSqlitePreferenceStore(options.prefsPath);
    Engine engine(std::move(settings));

    std::string scene = options.scene.empty() ? FirstScene(options.contentDir) : options.scene;
    if (scene.empty() || !engine.LoadScene(scene)) return 1;

    uint64_t frames = options.frames;
    if (frames == 0) frames = options.inputFile.empty() ? 60 : script.Length() + 1;
    std::vector<std::string> failures;
    for (uint64_t i = 0; i < frames && !engine.QuitRequested(); ++i) {
        script.Apply(engine, sink.texts, failures);
        engine.RunFrame(1.0 / 60.0);
    }
    script.Apply(engine, sink.texts, failures);
    engine.Prefs().Commit();
    if (!options.dumpStateFile.empty()) {
        std::ofstream out(options.dumpStateFile);
        out << DumpState(engine) << "\n";
        if (!out) failures.push_back("cannot write the state dump " + options.dumpStateFile);
    }
    for (const std::string& failure : failures)
        Log::Error(failure);
    return failures.empty() ? 0 : 1;
}

}  // namespace rpg
