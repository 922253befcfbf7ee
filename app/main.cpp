// The rpg executable: the game in a window or headless, and the content tools.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/WindowRunner.h"
#include "engine/ClassReference.h"
#include "engine/ContentCheck.h"
#include "engine/tiled/MapSummary.h"

namespace {

// Printed when no window can open and the arguments give a headless run nothing to go by.
const char* const kHowToPlayHeadless =
    "rpg: there is no display to open a window on, so the game did not start.\n"
    "rpg: to play without a window, give it an input script, one command a line (see \"Input\n"
    "     scripts\" in README.md):\n"
    "       rpg --headless --input tests/checks/first_playable.input\n"
    "     plays from the title into the village and back; --frames N runs N frames.\n";

// Generated assets sit beside the executable, in build/assets.
std::string DefaultAssetDir() {
    // The error_code overload reports a failed read of the link instead of throwing; the fallback
    // is then relative to the current folder. An executable at /x/build/rpg gives /x/build/assets.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "assets" : (exe.parent_path() / "assets").string();
}

// The exit code is 1 as soon as there is one fault, so a calling script can tell the result
// without reading the text.
int Check(const rpg::CommandLine& line) {
    std::vector<std::string> faults = rpg::CheckContent(line.target, line.run.assetDirs);
    for (const std::string& fault : faults)
        std::printf("%s\n", fault.c_str());
    if (faults.empty()) {
        std::printf("%s: no faults\n", line.target.c_str());
        return 0;
    }
    std::printf("%zu fault(s)\n", faults.size());
    return 1;
}

int Map(const rpg::CommandLine& line) {
    std::string summary;
    std::vector<std::string> faults;
    auto read = rpg::tiled::ReadFromFolders(line.run.contentDir, line.run.assetDirs);
    // The summary is printed only on success, so standard output holds either the JSON or the
    // faults, not a mix of both.
    if (!rpg::tiled::SummarizeMapFile(line.target, summary, faults, read)) {
        for (const std::string& fault : faults)
            std::printf("%s\n", fault.c_str());
        std::printf("%zu fault(s)\n", faults.size());
        return 1;
    }
    std::printf("%s\n", summary.c_str());
    return 0;
}

}  // namespace

// Exit code 2 means wrong arguments, told on standard error with the usage; the tools return 0 or
// 1.
int main(int argc, char** argv) {
    rpg::CommandLine line = rpg::CommandLine::Parse({argv + 1, argv + argc});
    if (!line.error.empty()) {
        std::fprintf(stderr, "rpg: %s\n%s", line.error.c_str(), rpg::CommandLine::Usage());
        return 2;
    }
    // Done before the mode is chosen, because check and map read the asset folders too. Any
    // --assets replaces the default folder rather than adding to it.
    if (line.run.assetDirs.empty()) line.run.assetDirs.push_back(DefaultAssetDir());
    switch (line.mode) {
        case rpg::CommandLine::Mode::Help:
            std::printf("%s", rpg::CommandLine::Usage());
            return 0;
        case rpg::CommandLine::Mode::Check:
            return Check(line);
        case rpg::CommandLine::Mode::Map:
            return Map(line);
        case rpg::CommandLine::Mode::Classes:
            std::printf("%s", rpg::ClassReference().c_str());
            return 0;
        case rpg::CommandLine::Mode::Play:
            break;
    }
    if (line.headless) return rpg::RunHeadless(line.run);
    int code = rpg::RunWindow({line.run, line.screenshotFile, line.fps});
    // Only the missing display leads on to the headless run; every other code, also a failing one,
    // is the result of the program.
    if (code != rpg::kNoDisplay) return code;
    // A window run ends when the window closes; a headless one needs a script or a frame count.
    if (line.run.inputFile.empty() && !line.run.frames) {
        // Without this stop, the run would end by itself after the headless default of 60 frames,
        // one second of play.
        std::fprintf(stderr, "%s", kHowToPlayHeadless);
        return 1;
    }
    std::fprintf(stderr, "rpg: there is no display to open a window on; playing headless\n");
    // Only the run options go along; the screenshot file and the frame limit belong to the window.
    return rpg::RunHeadless(line.run);
}
