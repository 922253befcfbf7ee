/*
 * Reads an input script into a list of actions, each stamped with a frame, and plays them into the
 * engine. Parsing keeps a running frame count: wait, tap, hold, click and drag move it on, and the
 * other commands act on the frame reached so far. The list is therefore in frame order, and Apply
 * walks through it once with a single index. Apply has to be called before each frame, because a
 * drag sends one finger position per call. Parse faults stop the reading, while failed
 * expectations are collected and the script plays on.
 */
#include "backends/headless/InputScript.h"

#include <charconv>
#include <sstream>

#include "engine/Engine.h"
#include "engine/FileText.h"

namespace rpg {

namespace {

bool ReadNumber(std::istringstream& in, float& out) {
    return bool(in >> out);
}

// A frame time in seconds, read exactly as a recording wrote it.
bool ReadSeconds(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The range test also refuses "nan" and "inf", which from_chars accepts as numbers.
    return error == std::errc() && end == word.data() + word.size() && out > 0 && out <= 1;
}

// A frame count, from 0 to the most a script runs.
bool ReadCount(std::istringstream& in, uint64_t& out) {
    // Read as a signed number, because a stream would turn "-1" into a huge unsigned value instead
    // of failing.
    long long n = 0;
    if (!(in >> n) || n < 0 || uint64_t(n) > InputScript::kMaxFrames) return false;
    out = uint64_t(n);
    return true;
}

std::string CountRange(int least) {
    return "a whole number from " + std::to_string(least) + " to " +
           std::to_string(InputScript::kMaxFrames);
}

// An optional finger number at the end of a command.
bool ReadFinger(std::istringstream& in, int& out) {
    std::string word;
    // With no word left the finger keeps the value it came with, 0 in a new action.
    if (!(in >> word)) return true;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size() && out >= 0;
}

// Drops only the blanks in front; those inside and at the end stay part of the text.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? "" : rest.substr(start);
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text;
    FileRead read = ReadFileText(path, text);
    // Asked before completeness, so that a folder gets its own message.
    if (read.folder) {
        error = path + ": is a folder, not an input script";
        return false;
    }
    if (!read.complete) {
        error = path + ": cannot read the input script";
        return false;
    }
    return Parse(text, path, error);
}

// Starts from a clean state, so one object can parse again. On a fault it returns false with file
// and line in the error; the actions read until then stay in the list, so a failed script must not
// be played.
bool InputScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    file = fileName;
    actions.clear();
    screenshots.clear();
    next = 0;
    frameTime = kFrameTime;
    hasSeed = false;
    uint64_t frame = 0;
    // Editors on some systems start a file with a byte order mark and end lines with CR LF.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                              : text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A # starts a comment anywhere in the line, so names, file names and expected log texts
        // cannot contain one.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream in(raw);
        std::string command;
        // Blank and comment lines are skipped but have been counted, which keeps the line numbers
        // in messages right.
        if (!(in >> command)) continue;
        bool virtualLayer = command == "virtual";
        // A lone "virtual" leaves the command empty and ends as an unknown command.
        if (virtualLayer && !(in >> command)) command.clear();
        // Returns false so that a branch can report and leave in one statement.
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        // Each count is bounded and the sum checked after each one, so that the frame cannot wrap.
        auto advance = [&](uint64_t frames) {
            frame += frames;
            return frame <= kMaxFrames;
        };
        auto tooLong = [&] {
            return fail("the script runs past " + std::to_string(kMaxFrames) + " frames here");
        };
        // The branches fill in this one action and push copies of it. It carries the frame reached
        // before the line; commands that last some frames stamp it again for their closing action.
        Action action{frame, Action::Kind::Button, virtualLayer, "", 0, {}, {}, 0, 0, lineNumber};
        std::string extra;
        if (command == "wait") {
            uint64_t n = 0;
            if (!ReadCount(in, n)) return fail("expected: wait FRAMES, " + CountRange(0));
            if (!advance(n)) return tooLong();
        } else if (command == "press" || command == "release" || command == "tap") {
            if (!(in >> action.name)) return fail("expected: " + command + " BUTTON");
            action.value = command == "release" ? 0 : 1;
            actions.push_back(action);
            if (command == "tap") {
                if (!advance(1)) return tooLong();
                // A tap holds the button for one frame: begun at frame 10 it presses there and
                // releases at 11, where the next line goes on.
                action.frame = frame;
                action.value = 0;
                actions.push_back(action);
            }
        } else if (command == "axis" || command == "hold") {
            action.kind = Action::Kind::Axis;
            uint64_t n = 0;
            if (!(in >> action.name) || !ReadNumber(in, action.value) ||
                (command == "hold" && !ReadCount(in, n)))
                return fail(command == "axis"
                                ? "expected: axis NAME VALUE"
                                : "expected: hold NAME VALUE FRAMES, with FRAMES " + CountRange(0));
            if (action.value < -1 || action.value > 1) return fail("axis values run from -1 to 1");
            actions.push_back(action);
            if (command == "hold") {
                if (!advance(n)) return tooLong();
                // "hold" begun at frame 10 for 30 frames sets the axis at 10 and returns it to 0
                // at 40.
                action.frame = frame;
                action.value = 0;
                actions.push_back(action);
            }
        } else if (command == "click") {
            if (!ReadNumber(in, action.point.x) || !ReadNumber(in, action.point.y))
                return fail("expected: click X Y");
            // A click is sent both as a tap and as a touch of finger 0, all in one frame; the
            // frame after it separates it from the next command.
            for (Action::Kind kind :
                 {Action::Kind::Click, Action::Kind::FingerDown, Action::Kind::FingerUp}) {
                action.kind = kind;
                actions.push_back(action);
            }
            if (!advance(1)) return tooLong();
        } else if (command == "touch") {
            std::string what;
            in >> what;
            bool located = what == "down" || what == "move" || what == "tap";
            // A tap takes no finger, so a number after its point is reported as unexpected text.
            // Unlike click, "touch tap" sends the tap alone and does not move the frame on.
            if ((located && (!ReadNumber(in, action.point.x) || !ReadNumber(in, action.point.y))) ||
                (!located && what != "up") || (what != "tap" && !ReadFinger(in, action.finger)))
                return fail(
                    "expected: touch down X Y [FINGER], touch move X Y [FINGER], "
                    "touch up [FINGER], or touch tap X Y");
            action.kind = what == "down"   ? Action::Kind::FingerDown
                          : what == "move" ? Action::Kind::FingerMove
                          : what == "tap"  ? Action::Kind::Click
                                           : Action::Kind::FingerUp;
            actions.push_back(action);
        } else if (command == "drag") {
            Vec2 from, to;
            uint64_t n = 0;
            // A drag over 0 frames is refused, as Apply divides by the number of steps.
            if (!ReadNumber(in, from.x) || !ReadNumber(in, from.y) || !ReadNumber(in, to.x) ||
                !ReadNumber(in, to.y) || !ReadCount(in, n) || n == 0 ||
                !ReadFinger(in, action.finger))
                return fail("expected: drag X1 Y1 X2 Y2 FRAMES [FINGER], with FRAMES " +
                            CountRange(1));
            action.kind = Action::Kind::FingerDown;
            action.point = from;
            actions.push_back(action);
            // One action stands for every step, so that a long drag takes no more room than a short one.
            action.kind = Action::Kind::FingerPath;
            action.from = from;
            action.point = to;
            action.steps = n;
            actions.push_back(action);
            // A drag of 4 frames from frame 5 goes down at 5, moves at frames 5 to 8 and lifts at
            // 9. What follows it in the script starts at 9, so no other action falls due while the
            // path is still running.
            if (!advance(n)) return tooLong();
            action.kind = Action::Kind::FingerUp;
            action.frame = frame;
            actions.push_back(action);
        } else if (command == "expect") {
            std::string what;
            in >> what;
            action.name = Rest(in);
            if (what == "scene")
                action.kind = Action::Kind::ExpectScene;
            else if (what == "log")
                action.kind = Action::Kind::ExpectLog;
            else
                return fail("expected: expect scene NAME, or expect log TEXT");
            // An empty log text would be found in any line and so prove nothing.
            if (action.name.empty()) return fail("expect " + what + " needs a value");
            actions.push_back(action);
            // The value took the rest of the line, so there is no further text to look for.
            continue;
        } else if (command == "frametime") {
            action.kind = Action::Kind::FrameTime;
            if (!ReadSeconds(in, action.seconds))
                return fail("expected: frametime SECONDS, more than 0 and at most 1");
            actions.push_back(action);
        } else if (command == "background" || command == "foreground") {
            action.kind =
                command == "background" ? Action::Kind::Background : Action::Kind::Foreground;
            actions.push_back(action);
        } else if (command == "screenshot") {
            action.kind = Action::Kind::Screenshot;
            if (!(in >> action.name)) return fail("expected: screenshot FILE");
            actions.push_back(action);
        } else if (command == "seed") {
            // Other commands may stand before the seed as long as they have not moved the frame
            // on.
            if (frame > 0 || hasSeed) return fail("the seed goes once, before the first frame");
            std::string word;
            in >> word;
            // This error hides the parameter of the same name; fail was made earlier and still
            // writes to the parameter. Reading straight into 64 bits accepts every seed a
            // recording can write.
            auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seed);
            if (word.empty() || error != std::errc() || end != word.data() + word.size())
                return fail("expected: seed N, a whole number");
            hasSeed = true;
        } else {
            return fail("unknown command \"" + command +
                        "\" (wait, press, release, tap, axis, hold, click, touch, drag, expect, "
                        "frametime, seed, background, foreground, screenshot)");
        }
        // Also catches half-read numbers: "wait 2.5" reads 2 and is refused here for the ".5".
        if (in >> extra) return fail("unexpected \"" + extra + "\" after the command");
    }
    // Set only once the whole text has been read. It is the sum of the frames the commands took,
    // so a script of just "wait 60" has length 60.
    length = frame;
    return true;
}

// Plays everything due up to the engine's current frame, in script order. Actions from a frame
// already past are caught up on rather than lost. Failures are added to the caller's list, and the
// actions after them still play.
void InputScript::Apply(Engine& engine, const std::vector<std::string>& log,
                        std::vector<std::string>& failures) {
    while (next < actions.size() && actions[next].frame <= engine.Frame()) {
        const Action& a = actions[next];
        // A path stays the next action until its last step.
        if (a.kind == Action::Kind::FingerPath) {
            // Steps count from 1: a path of 4 steps begun at frame 5 is a quarter of the way at
            // frame 5 and at its end at frame 8. The minimum keeps a late call from overshooting
            // the end.
            uint64_t step = std::min(engine.Frame() - a.frame + 1, a.steps);
            engine.Input().FingerMove(a.finger,
                                      a.from + (a.point - a.from) * (float(step) / float(a.steps)));
            // Leaving before the index moves makes the next call take up the same path again.
            if (step < a.steps) return;
        }
        // Moved on before the action runs; the reference stays valid because the list does not
        // change here.
        ++next;
        InputSystem::Layer& layer =
            a.virtualLayer ? engine.Input().Virtual() : engine.Input().Devices();
        std::string where = file + ":" + std::to_string(a.line) + ": ";
        switch (a.kind) {
            case Action::Kind::Button:
                layer.SetButton(a.name, a.value != 0);
                break;
            case Action::Kind::Axis:
                layer.SetAxis(a.name, a.value);
                break;
            case Action::Kind::Click:
                engine.Input().AddTap(a.point);
                break;
            case Action::Kind::FingerDown:
                engine.Input().FingerDown(a.finger, a.point);
                break;
            case Action::Kind::FingerMove:
                engine.Input().FingerMove(a.finger, a.point);
                break;
            case Action::Kind::FingerPath:  // moved above
                break;
            case Action::Kind::FingerUp:
                engine.Input().FingerUp(a.finger);
                break;
            case Action::Kind::FrameTime:
                // Stays in force until another frametime action or a new Parse changes it.
                frameTime = a.seconds;
                break;
            case Action::Kind::Background:
                engine.EnterBackground();
                break;
            case Action::Kind::Foreground:
                engine.EnterForeground();
                break;
            case Action::Kind::Screenshot:
                // Only the name is queued; no picture is taken here.
                screenshots.push_back(a.name);
                break;
            case Action::Kind::ExpectScene:
                // The names must match exactly at the moment this action is reached; the script
                // does not wait for a scene to arrive.
                if (engine.ActiveScene() != a.name)
                    failures.push_back(where + "expected scene \"" + a.name + "\", but it is \"" +
                                       engine.ActiveScene() + "\"");
                break;
            case Action::Kind::ExpectLog: {
                bool found = false;
                // The text may stand anywhere in any line of the given log, so one logged long
                // before also counts.
                for (const std::string& line : log)
                    found = found || line.find(a.name) != std::string::npos;
                if (!found) failures.push_back(where + "no log line contains \"" + a.name + "\"");
                break;
            }
        }
    }
}

}  // namespace rpg
