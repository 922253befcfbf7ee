// One look of the content watcher (rpg --watch) at the files of every sample scene, against a
// bare stat of the same paths. A watched game looks four times a second.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "bench/Interleaved.h"

#include "engine/ContentWatcher.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"

namespace rpg {

namespace {

// An engine that has loaded every sample scene, so that its library notes all their files.
struct Watched {
    Watched() : engine(Settings()), watcher(engine) {
        for (const char* scene :
             {"Title", "Brinecliff", "WindyMeadow", "LanternGrotto", "EngineDemo", "WidgetDemo"})
            engine.LoadScene(scene);
        for (const auto& [path, stamp] : engine.Content().NotedFiles())
            paths.push_back(path);
    }
    static EngineSettings Settings() {
        EngineSettings settings;
        settings.contentDir = RPG_SOURCE_DIR "/content";
        settings.assetDirs = {RPG_BINARY_DIR "/assets"};
        return settings;
    }

    LogCapture quiet;
    Engine engine;
    ContentWatcher watcher;
    std::vector<std::string> paths;
};

void BareStat(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        struct stat status;
        benchmark::DoNotOptimize(::stat(path.c_str(), &status));
    }
}

void WatcherLook(benchmark::State& state) {
    Watched watched;
    for (auto _ : state)
        watched.watcher.Look();
    state.counters["files"] = double(watched.paths.size());
}

void BareStatLook(benchmark::State& state) {
    Watched watched;
    for (auto _ : state)
        BareStat(watched.paths);
}

void LookOverStat(benchmark::State& state) {
    Watched watched;
    bench::Interleaved(
        state, [&] { watched.watcher.Look(); }, [&] { BareStat(watched.paths); });
}

BENCHMARK(BareStatLook)->Unit(benchmark::kMicrosecond);
BENCHMARK(WatcherLook)->Unit(benchmark::kMicrosecond);
BENCHMARK(LookOverStat)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace rpg

BENCHMARK_MAIN();
