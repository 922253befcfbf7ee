/*
 * Starts an engine on a headless audio device and checks when sounds play, how loud they are and
 * which faults bad sound files raise. Source() writes a scene with one object named Speaker,
 * StartWith() loads it and Frames() moves time on, after which a test asks the component, the
 * device, the journal or the log. The expected frame numbers rest on 60 frames to a second, so 0.5
 * s of sound fills 30 frames.
 */
#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

// Notes the frame in which its sibling source stops playing.
class TrackWatcher : public Component {
  public:
    void OnStart() override { StartSequence(Watch()); }
    Sequence Watch() {
        AudioSource* source = Owner().GetComponent<AudioSource>();
        // The source must already be playing when the condition is first asked, or the wait would
        // end at once and the journal would show too early a frame.
        co_await WaitUntil([source] { return !source->IsPlaying(); });
        Recorder::Journal().push_back("stopped@" + std::to_string(Time::Frame()));
    }
    static void Describe(ClassBuilder<TrackWatcher>&) {}
};

// The entries land inside the braces of the first component, so a caller may close that component
// and open a second; the tail added here closes whichever came last.
std::string Source(const std::string& entries) {
    return R"({"objects": [{"name": "Speaker", "components": [{"class": "AudioSource", )" +
           entries + "}]}]}";
}

}  // namespace

class AudioTest : public EngineFixture {
  protected:
    AudioTest() { assetDirs = {SourceDir() + "/tests/data/render"}; }

    // Looked up afresh on each call, since a pointer kept from an engine that has been reset would
    // dangle.
    AudioSource* Speaker() { return engine->Find("Speaker")->GetComponent<AudioSource>(); }
    HeadlessAudioDevice& Device() {
        return static_cast<HeadlessAudioDevice&>(AudioSystem::Of(*engine).Device());
    }
};

// chime: 0.5 s, plays once by default; theme: 2 s, loops by default.
TEST_F(AudioTest, ASourcePlaysForItsClipsDurationOrForEverWhenItLoops) {
    const struct {
        const char* what;
        std::string source;
        bool loops;
        int lastPlayingFrame;  // started in frame 1; 0 when it never stops
    } cases[] = {
        {"one shot", R"("clip": "chime", "playOnStart": true)", false, 30},
        {"looping by its clip", R"("clip": "theme", "playOnStart": true)", true, 0},
        {"looping by its own flag", R"("clip": "chime", "loop": true, "playOnStart": true)", true,
         0},
        {"once by its own flag", R"("clip": "theme", "loop": false, "playOnStart": true)", false,
         120},
    };
    for (const auto& c : cases) {
        engine.reset();
        StartWith(Source(c.source));
        EXPECT_FALSE(Speaker()->IsPlaying()) << c.what << ": nothing plays before the start";
        EXPECT_EQ(Speaker()->Loops(), c.loops) << c.what;
        // A looping source is watched for 300 frames, or 5 s. Even the 2 s clip would have run out
        // twice by then, so it must have wrapped round.
        int last = c.lastPlayingFrame ? c.lastPlayingFrame : 300;
        Frames(last);
        EXPECT_TRUE(Speaker()->IsPlaying()) << c.what << " at frame " << last;
        Frames(1);
        EXPECT_EQ(Speaker()->IsPlaying(), c.lastPlayingFrame == 0)
            << c.what << " at frame " << last + 1;
    }
}

TEST_F(AudioTest, WaitingUntilATrackEndsResumesWhenItEnds) {
    // The entries close the AudioSource and open a TrackWatcher on the same object. The chime
    // sounds in frames 1 to 30, so the watcher writes its line in frame 31.
    StartWith(Source(R"("clip": "chime", "playOnStart": true}, {"class": "TrackWatcher")"));
    Frames(40);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"stopped@31"}));
}

TEST_F(AudioTest, PlayRestartsStopStopsAndANewClipStopsTheOld) {
    StartWith(Source(R"("clip": "chime")"));
    AudioSource* speaker = Speaker();
    Frames(1);
    speaker->Play();
    Frames(20);
    speaker->Play();  // from the start again: 0.5 s from now
    // The first Play() alone would run out 10 frames into these 29, so a source that still plays
    // after them must have begun anew.
    Frames(29);
    EXPECT_TRUE(speaker->IsPlaying());
    Frames(1);
    EXPECT_FALSE(speaker->IsPlaying());

    speaker->Play();
    speaker->Stop();
    EXPECT_FALSE(speaker->IsPlaying());
    speaker->Stop();  // stopping twice is harmless

    speaker->Play();
    // The scene gives no loop flag, so the source follows its clip: chime plays once, theme loops.
    speaker->SetClip(Assets::Find<SoundClip>("theme"));
    EXPECT_FALSE(speaker->IsPlaying());
    EXPECT_TRUE(speaker->Loops()) << "the new clip's default";
    speaker->Play();
    speaker->Owner().SetActive(false);
    EXPECT_FALSE(speaker->IsPlaying()) << "a disabled source is silent";

    speaker->SetClip(nullptr);
    speaker->Play();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "AudioSource has no clip to play"));
}

TEST_F(AudioTest, TheMasterVolumeScalesEverySource) {
    StartWith(Source(R"("clip": "theme", "volume": 0.5, "playOnStart": true)"));
    Frames(1);
    AudioSource* speaker = Speaker();
    EXPECT_EQ(Audio::MasterVolume(), 1);
    // A master of 2 is held to 1 and one of -1 to 0. Loudness is the held master times the
    // source's own volume, as in 0.5 x 0.5 = 0.25.
    const struct {
        float master, expectedMaster, source, expectedLoudness;
    } cases[] = {
        {0.5f, 0.5f, 0.5f, 0.25f},
        {2, 1, 0.5f, 0.5f},
        {-1, 0, 1, 0},
        {0.8f, 0.8f, 1, 0.8f},
    };
    for (const auto& c : cases) {
        Audio::SetMasterVolume(c.master);
        speaker->SetVolume(c.source);
        EXPECT_EQ(Audio::MasterVolume(), c.expectedMaster) << c.master;
        EXPECT_FLOAT_EQ(Device().Loudness(1), c.expectedLoudness) << c.master << " x " << c.source;
    }
    speaker->SetVolume(3);
    EXPECT_EQ(speaker->Volume(), 1);
    EXPECT_TRUE(
        log.Contains(Log::Level::Warning, "AudioSource volume 3.000000 lies outside 0 to 1"));
}

TEST_F(AudioTest, AVolumeOutOfRangeInASceneIsClampedWithAWarning) {
    StartWith(Source(R"("clip": "chime", "volume": 1.5)"));
    // No frame has run yet, so the value was already clamped while the scene was being started.
    EXPECT_EQ(Speaker()->Volume(), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "lies outside 0 to 1"));
}

TEST_F(AudioTest, SoundFaultsNameTheFieldAndTheFile) {
    content.Write("audio/silent.wav", "");
    content.Write("audio/nodesc.wav", "");
    content.Write("audio/silent.json", R"({"duration": -1, "loop": "yes", "volume": 1})");
    const struct {
        std::string clip;
        std::string expected;
    } cases[] = {
        {"\"ghost\"",
         "/clip: unknown sound \"ghost\": there is no audio/ghost.wav in the content "
         "folder or the generated assets"},
        {"\"nodesc\"", "/clip: unknown sound \"nodesc\": there is no audio/nodesc.json"},
        {"\"silent\"",
         content.Path("audio/silent.json") + ": /duration: expected seconds, 0 or more"},
        {"\"silent\"", content.Path("audio/silent.json") + ": /loop: expected bool, got string"},
        {"\"silent\"", content.Path("audio/silent.json") + ": /volume: unknown entry \"volume\""},
        {"[1]", "/objects/0/components/0/clip: expected a sound name, got list of 1"},
    };
    Start();
    for (const auto& c : cases) {
        // One load of silent.json reports all three of its mistakes, and each of its rows looks
        // for one of them. A fault counts only if it begins with the clip's place in the scene.
        std::vector<std::string> faults;
        SceneLoader(*engine).LoadSceneText(Source("\"clip\": " + c.clip), "S.json", faults);
        bool found = false;
        for (const std::string& fault : faults)
            found = found || (fault.find("S.json: /objects/0/components/0/clip: ") == 0 &&
                              fault.find(c.expected) != std::string::npos);
        EXPECT_TRUE(found) << c.expected << " among:\n" << ::testing::PrintToString(faults);
    }
}

}  // namespace rpg::test

namespace rpg {
using test::TrackWatcher;
RPG_COMPONENT(TrackWatcher);
}  // namespace rpg
