/*
 * Turns the program's arguments into a CommandLine: first an optional tool word with its path,
 * then the options in order, then the checks that need the whole line. Faults are not thrown or
 * printed but put in the error field, which the caller must look at before it uses anything else.
 * Parsing ends at the first fault, so the message is about the earliest one.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace rpg {

namespace {

constexpr uint64_t kMostFps = 1000;

// The whole text must be digits: "12x", "-1", an empty text and a number too large for 64 bits are
// all refused.
bool ToNumber(const std::string& text, uint64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage:\n"
           "  rpg [--mobile] [--content DIR] [--assets DIR] [--scene NAME] [--frames N]\n"
           "      [--seed N] [--prefs PATH] [--screenshot FILE] [--input FILE] [--dump-state "
           "FILE]\n"
           "      [--battle-log] [--record FILE] [--watch] [--fps N]\n"
           "                     play in a window (with no display: headless, given --input\n"
           "                     or --frames)\n"
           "      --fps N draws at most N frames a second without vsync, 0 as many as it can\n"
           "  rpg --headless [same options]\n"
           "                     play without a window at a fixed frame time\n"
           "      --input FILE plays an input script (at its frame times, also in a window);\n"
           "      --dump-state FILE writes the game's state as JSON at the end (and when the\n"
           "                     app goes to the background);\n"
           "      --battle-log writes every battle action with its numbers to the log;\n"
           "      --record FILE writes the run's input as an input script that --input plays;\n"
           "      --watch reloads the scene when one of its files changes\n"
           "  rpg check DIR      validate every scene and template of a content folder\n"
           "  rpg map FILE       print a summary of a Tiled map as JSON\n"
           "  rpg classes        list every component class with its fields and operations\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    size_t i = 0;
    // The tool words count only as the first argument; anywhere else they are unknown options.
    if (!arguments.empty() && arguments[0] == "classes") {
        line.mode = Mode::Classes;
        i = 1;
    } else if (!arguments.empty() && (arguments[0] == "check" || arguments[0] == "map")) {
        line.mode = arguments[0] == "check" ? Mode::Check : Mode::Map;
        if (arguments.size() < 2)
            line.error = arguments[0] + " needs a path";
        else
            line.target = arguments[1];
        // Also right when the path is missing: the index is then past the end, and the error set
        // above keeps the loop from running.
        i = 2;
    }
    for (; i < arguments.size() && line.error.empty(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument by moving the loop's index, so the loop does not read it again
        // as an option. It is taken whatever it looks like, even when it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                line.error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        // When the value is missing, value() has set the error already, and the number check is
        // skipped so that it does not replace it.
        auto number = [&](uint64_t& out) {
            std::string text;
            if (value(text) && !ToNumber(text, out))
                line.error = option + " needs a whole number, not \"" + text + "\"";
        };
        std::string assets;
        if (option == "--headless")
            line.headless = true;
        else if (option == "--mobile")
            line.run.mobile = true;
        else if (option == "--battle-log")
            line.run.battleLog = true;
        else if (option == "--content")
            value(line.run.contentDir);
        else if (option == "--assets") {
            // Each --assets adds a folder after those given before; the other options keep their
            // last value.
            if (value(assets)) line.run.assetDirs.push_back(assets);
        } else if (option == "--scene")
            value(line.run.scene);
        else if (option == "--frames")
            number(line.run.frames);
        else if (option == "--input")
            value(line.run.inputFile);
        else if (option == "--seed")
            number(line.run.seed);
        else if (option == "--prefs")
            value(line.run.prefsPath);
        else if (option == "--dump-state")
            value(line.run.dumpStateFile);
        else if (option == "--record")
            value(line.run.recordFile);
        else if (option == "--watch")
            line.run.watch = true;
        else if (option == "--screenshot")
            value(line.screenshotFile);
        else if (option == "--fps") {
            uint64_t fps = 0;
            number(fps);
            // Compared while still 64 bits wide. 1000 passes and 1001 is an error; the clamp below
            // keeps the narrowing to int within range in both cases.
            if (line.error.empty() && fps > kMostFps)
                line.error = "--fps takes 0 to " + std::to_string(kMostFps);
            line.fps = int(std::min<uint64_t>(fps, kMostFps));
        } else if (option == "--help" || option == "-h")
            line.mode = Mode::Help;
        else
            line.error = "unknown option \"" + option + "\"";
    }
    // The checks below concern playing only; the tools and the help take window options without
    // complaint.
    if (!line.error.empty() || line.mode != Mode::Play) return line;
    if (line.headless && !line.screenshotFile.empty())
        line.error = "--screenshot needs a window; leave out --headless";
    // -1 means that --fps was not given, so an explicit 0 is refused here too. With both window
    // options present this message replaces the one about the screenshot.
    if (line.headless && line.fps >= 0) line.error = "--fps paces a window; leave out --headless";
    return line;
}

}  // namespace rpg
