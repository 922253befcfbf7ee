/*
 * Checks small scene components: the mute button with its stored choice, parallax layers that
 * follow the camera, and objects that remove themselves after a time. The scenes are written as
 * JSON in the tests, and a few frames are run before the results are read.
 */
#include <gtest/gtest.h>

#include "Scripts/world/DestroyOverLifetime.h"
#include "Scripts/world/MuteButton.h"
#include "Scripts/world/ParallaxEffect.h"
#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

// The icon fields are paths to the two children, whose active state shows which icon is visible.
const char* const kMute = R"({"objects": [
    {"name": "Mute", "components": [{"class": "MuteButton", "muteIcon": "Mute/Off",
      "unmuteIcon": "Mute/On"}], "children": [{"name": "On"}, {"name": "Off"}]}]})";

}  // namespace

class SceneDressingTest : public EngineFixture {
  protected:
    MuteButton& Mute() { return *engine->Find("Mute")->GetComponent<MuteButton>(); }
    bool Shows(const char* icon) { return engine->Find("Mute")->FindChild(icon)->ActiveSelf(); }
};

TEST_F(SceneDressingTest, MutingTwiceReturnsToSoundAndEachChoiceIsStoredAtOnce) {
    StartWith(kMute);
    Frames(1);
    EXPECT_EQ(Audio::MasterVolume(), 1);
    EXPECT_TRUE(Shows("On") && !Shows("Off"));
    // The first toggle mutes, storing 1 at volume 0, and the second undoes it.
    const struct {
        float volume;
        int stored;
        bool on, off;
    } steps[] = {{0, 1, false, true}, {1, 0, true, false}};
    for (const auto& s : steps) {
        Mute().ToggleMute();
        EXPECT_EQ(Audio::MasterVolume(), s.volume);
        // The fallback of -1 can't be mistaken for a stored 0 or 1.
        EXPECT_EQ(Prefs::GetInt(MuteButton::MUTE_KEY, -1), s.stored);
        EXPECT_FALSE(engine->Prefs().HasPendingChanges()) << "flushed before the frame ends";
        EXPECT_EQ(Shows("On"), s.on);
        EXPECT_EQ(Shows("Off"), s.off);
    }
}

TEST_F(SceneDressingTest, TheStoredChoiceAppliesWhenTheButtonStarts) {
    content.Write("scenes/Main.json", kMute);
    Start();
    // Stored before the scene is loaded, as the button has to find the choice when it starts.
    Prefs::SetInt("AUDIO_MUTED", 1);
    ASSERT_TRUE(engine->LoadScene("Main"));
    Frames(1);
    EXPECT_EQ(Audio::MasterVolume(), 0);
    EXPECT_TRUE(Shows("Off") && !Shows("On"));
}

TEST_F(SceneDressingTest, AParallaxLayerSitsAtItsShareOfTheCameraPosition) {
    StartWith(R"({"objects": [
        {"name": "Camera", "position": [10, -20, -10], "components": [{"class": "Camera"}]},
        {"name": "Clouds", "position": [5, 5, 3], "components": [{"class": "ParallaxEffect"}]},
        {"name": "Slow", "components": [{"class": "ParallaxEffect", "xMovementSpeed": 0.1,
          "yMovementSpeed": 0.5}]}]})");
    Frames(2);
    // The layer's own position of (5, 5, 3) plays no part: without speeds of its own it takes 0.3
    // of the camera's (10, -20), which is (3, -6), at z 0.
    EXPECT_EQ(engine->Find("Clouds")->Position(), (Vec3{3, -6, 0}));
    EXPECT_EQ(engine->Find("Slow")->Position(), (Vec3{1, -10, 0}));
}

TEST_F(SceneDressingTest, AnObjectWithALifetimeGoesThatLongAfterItsFirstFrame) {
    StartWith(R"({"objects": [{"name": "Spark", "components": [
        {"class": "DestroyOverLifetime", "lifetime": 0.5}]}]})");
    // The lifetime of 0.5 seconds is counted from the first frame, so the object is still there
    // after 30 frames and gone two later.
    Frames(30);
    EXPECT_TRUE(engine->Find("Spark"));
    Frames(2);
    EXPECT_FALSE(engine->Find("Spark"));
}

}  // namespace rpg::test
