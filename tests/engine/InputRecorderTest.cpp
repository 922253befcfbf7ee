#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "backends/headless/InputRecorder.h"
#include "backends/headless/InputScript.h"
#include "engine/FileText.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {
namespace {

// A touch button over canvas pixels 900 to 1000 across and 500 to 600 down: it holds the
// virtual RPGConfirmTouch during the frames a finger is on it.
const char* const kTouchScene = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Confirm", "components": [
      {"class": "RectLayout", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "size": [100, 100], "offset": [900, -500]},
      {"class": "Image"},
      {"class": "TouchButton", "button": "RPGConfirmTouch"}
    ]}
  ]}
]})";

// Every command that feeds input, with changes between two frames (a press and release),
// fingers down across other commands, and frame times with all the digits of real ones.
const char* const kSession = R"(frametime 0.02
press RPGConfirmPC
wait 2
release RPGConfirmPC
press RPGCancelPC
release RPGCancelPC
hold Horizontal -0.35 3
virtual press RPGCancelTouch
axis Vertical 0.123456789
click 640 360
touch down 950 550 1
drag 100 100 300 200.5 5 2
frametime 0.016683416000000002
touch move 960 560.25 1
wait 1
touch up 1
virtual release RPGCancelTouch
tap RPGMenuPC
wait 2
)";

// What the game reads in a frame.
std::string Seen(Engine& engine) {
    std::ostringstream out;
    out.precision(9);
    out << "dt " << Time::Delta();
    const InputSystem& input = engine.Input();
    for (const InputSystem::Layer* layer : {&input.Devices(), &input.Virtual()}) {
        for (const char* name :
             {"RPGConfirmPC", "RPGCancelPC", "RPGMenuPC", "RPGConfirmTouch", "RPGCancelTouch"})
            out << " " << name << layer->Pressed(name) << layer->Held(name)
                << layer->Released(name);
        for (const char* name : {"Horizontal", "Vertical"})
            out << " " << name << " " << layer->AxisRaw(name) << " " << layer->Axis(name);
    }
    for (const InputSystem::Finger& f : input.Fingers())
        out << " finger " << f.id << " " << f.point.x << "," << f.point.y << " " << f.began
            << f.ended;
    for (Vec2 tap : input.Taps())
        out << " tap " << tap.x << "," << tap.y;
    return out.str();
}

class InputRecorderTest : public EngineFixture {
  protected:
    // Plays a script, recording it when `recording` is given; what the game read, frame by frame.
    std::vector<std::string> Play(const std::string& scriptFile,
                                  const std::string& recording = "") {
        engine.reset();  // before the next starts: the current engine is the one made last
        StartWith(kTouchScene);
        InputScript script;
        std::string error;
        EXPECT_TRUE(script.Load(scriptFile, error)) << error;
        InputRecorder recorder;
        if (!recording.empty()) {
            EXPECT_TRUE(recorder.Open(recording, 7, "played by a test", error)) << error;
            recorder.Listen(*engine);
        }
        std::vector<std::string> seen, failures;
        for (uint64_t frame = 0; frame <= script.Length(); ++frame) {
            script.Apply(*engine, {}, failures);
            if (!recording.empty()) recorder.FrameTime(script.FrameTime());
            engine->RunFrame(script.FrameTime());
            seen.push_back(Seen(*engine));
        }
        if (!recording.empty()) {
            EXPECT_TRUE(recorder.Finish(error)) << error;
        }
        EXPECT_TRUE(failures.empty());
        return seen;
    }
};

TEST_F(InputRecorderTest, ARecordedSessionPlaysBackFrameForFrame) {
    content.Write("session.input", kSession);
    std::vector<std::string> recorded = Play(content.Path("session.input"), content.Path("rec"));
    std::vector<std::string> replayed = Play(content.Path("rec"));
    EXPECT_EQ(replayed, recorded);

    std::string text;
    ReadFileText(content.Path("rec"), text);
    EXPECT_EQ(
        text.rfind("# played by a test\nseed 7\npress RPGConfirmPC\nframetime 0.02\nwait 2\n", 0),
        0u)
        << text;
    // Pressed by the touch button during a frame, and again from the fingers in the replay.
    auto touched = [](const std::string& frame) {
        return frame.find("RPGConfirmTouch11") != std::string::npos;
    };
    EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), touched));
    EXPECT_EQ(text.find("RPGConfirmTouch"), std::string::npos) << text;
}

TEST_F(InputRecorderTest, ARecordingThatCannotBeWrittenIsRefused) {
    StartWith(R"({"objects": []})");
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open(content.Path("no/such/folder/rec"), 0, "", error));
    EXPECT_EQ(error, content.Path("no/such/folder/rec") + ": cannot write the recording");
}

}  // namespace
}  // namespace rpg::test
