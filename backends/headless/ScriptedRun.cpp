#include "backends/headless/ScriptedRun.h"

#include <cstdio>
#include <fstream>

#include "engine/Engine.h"
#include "engine/StateDump.h"

namespace rpg {

// Keeps the texts for the script's expectations and prints every line at once, or hands it on
// to a sink that was there before (a test's capture).
class ScriptedRun::Sink final : public LogSink {
  public:
    explicit Sink(std::FILE* stream) : previous(CurrentLogSink()), stream(stream) {
        SetLogSink(this);
    }
    ~Sink() override { SetLogSink(previous); }
    void Write(const LogLine& line) override {
        texts.push_back(line.text);
        if (previous) {
            previous->Write(line);
            return;
        }
        std::fprintf(stream, "%s\n", FormatLogLine(line).c_str());
        std::fflush(stream);
    }
    std::vector<std::string> texts;

  private:
    LogSink* previous;
    std::FILE* stream;
};

ScriptedRun::ScriptedRun(std::FILE* logStream) : sink(std::make_unique<Sink>(logStream)) {}

ScriptedRun::~ScriptedRun() = default;

bool ScriptedRun::Load(const RunOptions& runOptions) {
    options = runOptions;
    if (options.inputFile.empty()) return true;
    std::string error;
    if (script.Load(options.inputFile, error)) return true;
    Log::Error(error);
    return false;
}

uint64_t ScriptedRun::Frames(uint64_t otherwise) const {
    if (options.frames) return options.frames;
    return HasScript() ? script.Length() + 1 : otherwise;
}

void ScriptedRun::BeforeFrame(Engine& engine) {
    script.Apply(engine, sink->texts, failures);
}

int ScriptedRun::Finish(Engine& engine) {
    script.Apply(engine, sink->texts, failures);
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
