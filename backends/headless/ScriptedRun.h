#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "backends/headless/InputRecorder.h"
#include "backends/headless/InputScript.h"
#include "engine/ContentWatcher.h"
#include "engine/LogSink.h"

namespace rpg {

class Engine;

// What headless and window runs share: the log printed as it comes (and kept for the script's
// expectations), the input script played frame by frame, the recording of the input, the
// watcher of the content files, and the state dump at the end (and on going to the background).
class ScriptedRun {
  public:
    // Headless runs print the log on standard output, window runs on standard error.
    explicit ScriptedRun(std::FILE* logStream);
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Reads the options' input script, if any; false with the fault in the log.
    bool Load(const RunOptions& runOptions);
    bool HasScript() const { return !options.inputFile.empty(); }
    // The seed of the run: the script's, else the options'.
    uint64_t Seed() const { return script.HasSeed() ? script.Seed() : options.seed; }
    // Starts recording and watching, as the options ask, before the first scene loads; false
    // with the fault in the log.
    bool Start(Engine& engine);
    // The frames to run: as asked, else as long as the script, else `otherwise` (0: no end).
    uint64_t Frames(uint64_t otherwise) const;
    // Feeds the script's input for the next frame, records it and looks at the content files;
    // returns the frame's time: the script's (1/60 s unless it says otherwise), else
    // `realDelta`.
    double BeforeFrame(Engine& engine, double realDelta);
    // The script's screenshots due by now, for a window run to take.
    std::vector<std::string> TakeScreenshots() { return script.TakeScreenshots(); }
    // Writes the state dump when the app has gone to the background since the last look: the
    // system may end it there without another word.
    void NoticeBackground(Engine& engine);
    // Plays what is left of the script, writes the state dump and logs failed expectations;
    // returns the exit code.
    int Finish(Engine& engine);

  private:
    class Sink;
    std::unique_ptr<Sink> sink;
    std::string ReplayCommand() const;
    void WriteStateDump(Engine& engine);

    RunOptions options;
    InputScript script;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<ContentWatcher> watcher;
    std::vector<std::string> failures;
    bool inBackground = false;  // at the last look
};

}  // namespace rpg
