/*
 * Collects input events as script lines and writes them out in front of the frame they belong to.
 * The calls go in order: Open, Listen, then FrameTime before each frame, and Finish at the end.
 * Waits are worked out from the engine's frame counter, so quiet frames cost nothing in the file.
 */
#include "backends/headless/InputRecorder.h"

#include <charconv>

#include "backends/headless/InputScript.h"
#include "engine/Engine.h"

namespace rpg {

namespace {

// The shortest text that reads back as the same number.
template <class Number>
std::string Exact(Number number) {
    // The longest shortest form of a double takes 24 characters, so 32 are enough and the error
    // code needs no check.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

std::string Point(Vec2 point) {
    return Exact(point.x) + " " + Exact(point.y);
}

// Finger 0 is left out because the script reader assumes it when no number follows.
std::string Finger(int finger) {
    return finger == 0 ? "" : " " + std::to_string(finger);
}

}  // namespace

bool InputRecorder::Open(const std::string& file, uint64_t seed, const std::string& replay,
                         std::string& error) {
    path = file;
    out.open(path, std::ios::trunc);
    // The seed must precede every wait, or the script reader refuses it. The replay text has to be
    // a single line: a second one would be read as a command.
    out << "# " << replay << "\nseed " << seed << "\n";
    out.flush();
    if (out) return true;
    error = path + ": cannot write the recording";
    return false;
}

void InputRecorder::Listen(Engine& recorded) {
    engine = &recorded;
    frameTime = InputScript::kFrameTime;
    // The callback holds this recorder, which therefore has to stay in place until Finish takes
    // the callback away.
    engine->Input().Listen([this](const InputEvent& event) { Heard(event); });
}

void InputRecorder::Heard(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    // Only buttons and axes have a virtual layer, so the finger and tap lines go without the
    // prefix.
    std::string layer = event.virtualLayer ? "virtual " : "";
    std::string name(event.name);
    switch (event.kind) {
        case Kind::Button:
            pending += layer + (event.value != 0 ? "press " : "release ") + name + "\n";
            break;
        case Kind::Axis:
            pending += layer + "axis " + name + " " + Exact(event.value) + "\n";
            break;
        case Kind::FingerDown:
            pending += "touch down " + Point(event.point) + Finger(event.finger) + "\n";
            break;
        case Kind::FingerMove:
            pending += "touch move " + Point(event.point) + Finger(event.finger) + "\n";
            break;
        case Kind::FingerUp:
            pending += "touch up" + Finger(event.finger) + "\n";
            break;
        case Kind::Tap:
            pending += "touch tap " + Point(event.point) + "\n";
            break;
    }
}

void InputRecorder::FrameTime(double seconds) {
    // An exact comparison is meant: any difference, however small, would change the replay.
    if (seconds != frameTime) pending += "frametime " + Exact(seconds) + "\n";
    frameTime = seconds;
    if (pending.empty()) return;
    uint64_t frame = engine->Frame();
    // With lines last written at frame 10 and new ones at frame 25, this writes "wait 15".
    if (frame > written) out << "wait " << frame - written << "\n";
    written = frame;
    out << pending;
    // Written at once, so that a run that ends in a crash leaves the input that led to it.
    out.flush();
    pending.clear();
}

bool InputRecorder::Finish(std::string& error) {
    engine->Input().Listen(nullptr);
    // A script plays one frame more than its waits add up to.
    uint64_t frames = engine->Frame();
    // After 100 frames with the last lines at frame 40 this writes "wait 59": the waits add up to
    // 99, and the extra frame makes 100. Adding 1 on the left also avoids a wrap when no frame
    // ran.
    if (frames > written + 1) out << "wait " << frames - 1 - written << "\n";
    // Closed before the check, since the last buffered text may fail only here.
    out.close();
    if (out) return true;
    error = path + ": the recording could not be written to its end";
    return false;
}

}  // namespace rpg
