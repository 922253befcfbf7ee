/*
 * Carries one run from its options to its exit code. The constructor installs the log sink first,
 * so expectations also see lines logged while loading. Load reads the script, Start sets up the
 * watcher and the recorder, and BeforeFrame feeds each frame. Failures from the script, the
 * recorder and the state dump gather in one list, which Finish logs and turns into 0 or 1.
 */
#include "backends/headless/ScriptedRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/StateDump.h"

namespace rpg {

// Keeps the texts for the script's expectations and prints every line at once, or hands it on
// to a sink that was there before (a test's capture).
class ScriptedRun::Sink final : public LogSink {
  public:
    // The current sink is read before this one replaces it, and the destructor puts it back, so
    // nested sinks must go in reverse order of their making.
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

// Defined here because the unique_ptr needs the whole of Sink to delete it, and only this file has
// it.
ScriptedRun::~ScriptedRun() = default;

bool ScriptedRun::Load(const RunOptions& runOptions) {
    options = runOptions;
    if (options.inputFile.empty()) return true;
    std::string error;
    if (!script.Load(options.inputFile, error)) {
        Log::Error(error);
        return false;
    }
    std::error_code ignored;
    // Compares the files themselves, so two spellings of one path count as the same. If the record
    // file does not exist yet, the error code takes the fault instead of an exception and the run
    // goes on.
    if (!options.recordFile.empty() &&
        std::filesystem::equivalent(options.inputFile, options.recordFile, ignored)) {
        Log::Error(options.recordFile + ": is the input script played; it is not recorded over");
        return false;
    }
    return true;
}

std::string ScriptedRun::ReplayCommand() const {
    std::string command = "rpg --input " + options.recordFile;
    if (options.contentDir != RunOptions().contentDir)
        command += " --content " + options.contentDir;
    if (!options.scene.empty()) command += " --scene " + options.scene;
    if (options.mobile) command += " --mobile";
    return "Recorded input: play it again over the same content and preference store with " +
           command + " (and --headless for no window)";
}

bool ScriptedRun::Start(Engine& engine) {
    if (options.watch) watcher = std::make_unique<ContentWatcher>(engine);
    if (options.recordFile.empty()) return true;
    recorder = std::make_unique<InputRecorder>();
    std::string error;
    if (!recorder->Open(options.recordFile, Seed(), ReplayCommand(), error)) {
        Log::Error(error);
        // BeforeFrame and Finish use the recorder whenever there is one, so one that failed to
        // open must not stay.
        recorder.reset();
        return false;
    }
    recorder->Listen(engine);
    return true;
}

uint64_t ScriptedRun::Frames(uint64_t otherwise) const {
    if (options.frames) return options.frames;
    // A script of 120 frames gives 121 here. A frame count of 0 in the options counts as not
    // given.
    return HasScript() ? script.Length() + 1 : otherwise;
}

double ScriptedRun::BeforeFrame(Engine& engine, double realDelta) {
    // The script goes first: its commands can change the frame time read below and send the app to
    // the background.
    script.Apply(engine, sink->texts, failures);
    NoticeBackground(engine);
    double delta = HasScript() ? script.FrameTime() : realDelta;
    if (recorder) recorder->FrameTime(delta);
    if (watcher) watcher->BeforeFrame();
    return delta;
}

void ScriptedRun::NoticeBackground(Engine& engine) {
    bool wentAway = engine.InBackground() && !inBackground;
    // Updated before the early return, so only the step into the background triggers a dump, not
    // each frame spent there.
    inBackground = engine.InBackground();
    if (!wentAway || options.dumpStateFile.empty()) return;
    WriteStateDump(engine);
    Log::Info("In the background: the state dump is written to " + options.dumpStateFile);
}

void ScriptedRun::WriteStateDump(Engine& engine) {
    if (options.dumpStateFile.empty()) return;
    std::ofstream out(options.dumpStateFile);
    out << DumpState(engine) << "\n";
    if (!out) failures.push_back("cannot write the state dump " + options.dumpStateFile);
}

int ScriptedRun::Finish(Engine& engine) {
    // Picks up actions due after the last frame, such as closing expectations. Whatever can still
    // add a failure runs before the loop that logs them.
    script.Apply(engine, sink->texts, failures);
    std::string error;
    if (recorder && !recorder->Finish(error)) failures.push_back(error);
    engine.Prefs().Commit();
    WriteStateDump(engine);
    for (const std::string& failure : failures)
        Log::Error(failure);
    return failures.empty() ? 0 : 1;
}

}  // namespace rpg
