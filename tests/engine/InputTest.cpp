#include <gtest/gtest.h>

#include "backends/headless/InputScript.h"
#include "engine/InputSystem.h"
#include "platform/Input.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

TEST(InputSystemTest, ButtonsArePressedAndReleasedForOneFrameAndHeldBetween) {
    InputSystem::Layer layer;
    struct Step {
        const char* change;  // "down", "up", "tap" (down and up between two frames) or ""
        bool pressed, held, released;
    };
    const Step steps[] = {
        {"down", true, true, false}, {"", false, true, false},  {"up", false, false, true},
        {"", false, false, false},   {"tap", true, true, true}, {"", false, false, false},
    };
    for (const Step& step : steps) {
        std::string change = step.change;
        if (change == "down" || change == "tap") layer.SetButton("RPGConfirmPC", true);
        if (change == "up" || change == "tap") layer.SetButton("RPGConfirmPC", false);
        layer.BeginFrame(1 / 60.0f);
        EXPECT_EQ(layer.Pressed("RPGConfirmPC"), step.pressed) << change;
        EXPECT_EQ(layer.Held("RPGConfirmPC"), step.held) << change;
        EXPECT_EQ(layer.Released("RPGConfirmPC"), step.released) << change;
    }
    EXPECT_FALSE(layer.Held("Unknown"));
}

TEST(InputSystemTest, SmoothedAxesFollowTheRawValueAndSnapThroughZeroOnReversal) {
    InputSystem::Layer layer;
    layer.SetAxis("Horizontal", 1);
    layer.BeginFrame(0.1f);
    EXPECT_EQ(layer.AxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(layer.Axis("Horizontal"), 0.3f, 1e-6);
    for (int i = 0; i < 5; ++i)
        layer.BeginFrame(0.1f);
    EXPECT_EQ(layer.Axis("Horizontal"), 1.0f);
    layer.SetAxis("Horizontal", -1);
    layer.BeginFrame(0.1f);
    EXPECT_NEAR(layer.Axis("Horizontal"), -0.3f, 1e-6);
}

TEST(InputSystemTest, EveryNameTheGameReadsHasADefaultBinding) {
    for (const char* name :
         {"Horizontal", "Vertical", "RPGConfirmPC", "RPGConfirmJoy", "RPGCancelPC", "RPGCancelJoy",
          "RPGMenuPC", "RPGMenuJoy", "RPGQuestJournal", "Submit"}) {
        bool bound = false;
        for (const InputBinding& b : DefaultInputBindings())
            bound = bound || b.name == name;
        EXPECT_TRUE(bound) << name;
    }
}

class InputScriptTest : public EngineFixture {};

TEST_F(InputScriptTest, CommandsLandOnTheFramesTheyName) {
    StartWith(R"({"objects": []})");
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("wait 2\ntap RPGConfirmPC\nhold Horizontal -1 3  # walk left\n"
                     "virtual press RPGConfirmTouch\nclick 640 360\nexpect scene Main\n",
                     "walk.txt", error))
        << error;
    EXPECT_EQ(script.Length(), 7u);
    std::vector<std::string> failures, log;
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 8; ++frame) {
        script.Apply(*engine, log, failures);
        engine->RunFrame(1 / 60.0);
        std::string state;
        if (Input::ButtonPressed("RPGConfirmPC")) state += "confirm ";
        if (Input::AxisRaw("Horizontal") < 0) state += "left ";
        if (VirtualInput::ButtonHeld("RPGConfirmTouch")) state += "touch ";
        if (!engine->Input().Taps().empty()) state += "click";
        seen.push_back(state);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "confirm ", "left ", "left ", "left ",
                                              "touch click", "touch "}));
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST(InputScriptParseTest, FaultsNameTheLine) {
    // Counts past the most a script runs, alone or added up, would wrap the frame counter.
    std::string waits = "wait 6000000\nwait 4000000\ntap A\n";
    const std::pair<std::string, const char*> cases[] = {
        {"wait x", "s.txt:1: expected: wait FRAMES, a whole number from 0 to 10000000"},
        {"\n\njump A", "s.txt:3: unknown command \"jump\""},
        {"hold Horizontal 2 10", "s.txt:1: axis values run from -1 to 1"},
        {"tap A B", "s.txt:1: unexpected \"B\" after the command"},
        {"expect weather rain", "s.txt:1: expected: expect scene NAME, or expect log TEXT"},
        {"wait 10000001", "s.txt:1: expected: wait FRAMES, a whole number from 0 to 10000000"},
        {"wait 18446744073709551615", "s.txt:1: expected: wait FRAMES, a whole number"},
        {"hold Horizontal 1 9223372036854775807",
         "s.txt:1: expected: hold NAME VALUE FRAMES, with FRAMES a whole number from 0 to"},
        {"drag 0 0 9 9 10000000000",
         "s.txt:1: expected: drag X1 Y1 X2 Y2 FRAMES [FINGER], with FRAMES a whole number from 1 "
         "to 10000000"},
        {waits, "s.txt:3: the script runs past 10000000 frames here"},
        {"wait 9999999\nhold Horizontal 1 2", "s.txt:2: the script runs past 10000000 frames"},
        {"wait 9999999\ndrag 0 0 1 1 2", "s.txt:2: the script runs past 10000000 frames"},
        // A seed that came after a frame would not seed the run it names.
        {"wait 1\nseed 3", "s.txt:2: the seed goes once, before the first frame"},
        {"seed 3\nseed 4", "s.txt:2: the seed goes once, before the first frame"},
        {"seed -1", "s.txt:1: expected: seed N, a whole number"},
        {"seed", "s.txt:1: expected: seed N, a whole number"},
        {"frametime 0", "s.txt:1: expected: frametime SECONDS, more than 0 and at most 1"},
        {"frametime 1.5", "s.txt:1: expected: frametime SECONDS"},
        {"frametime fast", "s.txt:1: expected: frametime SECONDS"},
        {"frametime 0.02 3", "s.txt:1: unexpected \"3\" after the command"},
        {"background now", "s.txt:1: unexpected \"now\" after the command"},
        {"screenshot", "s.txt:1: expected: screenshot FILE"},
    };
    for (const auto& [text, expected] : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, "s.txt", error)) << text;
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// A recording's frame times hold every bit of the real ones, and take effect from their frame on.
TEST_F(InputScriptTest, FrameTimesApplyFromTheirFrameAndTheSeedIsRead) {
    StartWith(R"({"objects": []})");
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("seed 18446744073709551615\nwait 1\nframetime 0.016683416000000002\n"
                     "wait 2\nframetime 0.5\n",
                     "times.txt", error))
        << error;
    EXPECT_TRUE(script.HasSeed());
    EXPECT_EQ(script.Seed(), UINT64_MAX);
    std::vector<double> times;
    std::vector<std::string> failures, log;
    for (int frame = 0; frame < 4; ++frame) {
        script.Apply(*engine, log, failures);
        times.push_back(script.FrameTime());
        engine->RunFrame(script.FrameTime());
    }
    EXPECT_EQ(times,
              (std::vector<double>{1.0 / 60, 0.016683416000000002, 0.016683416000000002, 0.5}));
    ASSERT_TRUE(script.Parse("wait 1", "plain.txt", error));
    EXPECT_FALSE(script.HasSeed());
    EXPECT_EQ(script.FrameTime(), InputScript::kFrameTime) << "a new script starts over";
}

// The system's background and foreground, as a phone's home button and the app's icon give them.
TEST_F(InputScriptTest, BackgroundAndForegroundReachTheEngineOnTheirFrames) {
    StartWith(R"({"objects": []})");
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("wait 1\nbackground\nwait 2\nforeground\n", "home.txt", error))
        << error;
    std::vector<bool> inBackground;
    std::vector<std::string> failures, log;
    for (int frame = 0; frame < 4; ++frame) {
        script.Apply(*engine, log, failures);
        inBackground.push_back(engine->InBackground());
        engine->RunFrame(1 / 60.0);
    }
    EXPECT_EQ(inBackground, (std::vector<bool>{false, true, true, false}));
}

// A window run takes each screenshot before the frame after its place runs: of the frame drawn
// at that place in the script.
TEST_F(InputScriptTest, ScreenshotsComeDueInOrderAtTheirPlace) {
    StartWith(R"({"objects": []})");
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("screenshot first.png\nwait 2\nscreenshot a.png\nscreenshot b.png\n"
                     "wait 1\n",
                     "shots.txt", error))
        << error;
    EXPECT_EQ(script.Length(), 3u) << "a screenshot takes no frame";
    std::vector<std::vector<std::string>> due;
    std::vector<std::string> failures, log;
    for (int frame = 0; frame < 4; ++frame) {
        script.Apply(*engine, log, failures);
        due.push_back(script.TakeScreenshots());
        engine->RunFrame(1 / 60.0);
    }
    using Shots = std::vector<std::string>;
    EXPECT_EQ(due, (std::vector<Shots>{{"first.png"}, {}, {"a.png", "b.png"}, {}}));
}

// Files written on other systems: CR LF line ends and a byte order mark read as plain lines.
TEST_F(InputScriptTest, CrLfLinesAndAByteOrderMarkReadAsPlainText) {
    StartWith(R"({"objects": []})");
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("\xEF\xBB\xBFwait 2\r\nexpect scene Main\r\ntap A # go\r\n",
                             "crlf.txt", error))
        << error;
    EXPECT_EQ(script.Length(), 3u);
    std::vector<std::string> failures, log;
    for (int frame = 0; frame < 4; ++frame) {
        script.Apply(*engine, log, failures);
        engine->RunFrame(1 / 60.0);
    }
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST(InputScriptLoadTest, AFolderOrAMissingFileIsRefused) {
    TestContent folder;
    folder.Write("scripts/empty.input", "");
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load(folder.Path("scripts"), error));
    EXPECT_EQ(error, folder.Path("scripts") + ": is a folder, not an input script");
    EXPECT_FALSE(script.Load(folder.Path("nothing.input"), error));
    EXPECT_EQ(error, folder.Path("nothing.input") + ": cannot read the input script");
    EXPECT_TRUE(script.Load(folder.Path("scripts/empty.input"), error)) << error;
}

}  // namespace rpg::test
