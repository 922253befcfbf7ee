/*
 * Checks the audio manager against real sources in a running engine: music tracks replace one
 * another, effects overlap, and mute and volume choices are read back from Prefs by the next
 * manager. Tests that use the shared manager get two effects and two tracks; the others build new
 * managers to stand for a restart.
 */
#include <gtest/gtest.h>

#include "Scripts/world/AudioManager.h"
#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

// One second long and not repeating, so a track ends by itself. That lets a test tell running on
// from restarting: after 30 + 36 = 66 frames a track left alone is over, while one restarted at
// frame 30 would play until frame 90.
const SoundClip second{"second", "", 1.0f, false};

}  // namespace

class AudioManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        Start();
        SceneObject* object = engine->CreateObject("Audio");
        audio = object->AddComponent<AudioManager>();
        for (auto* list : {&audio->sfx, &audio->bgm}) {
            for (int i = 0; i < 2; ++i) {
                auto* source = engine->CreateObject("Source", object)->AddComponent<AudioSource>();
                source->SetClip(&second);
                list->push_back(source);
            }
        }
        // The lists are filled before the manager's first frame. With two sources in each, 2 is
        // the first index out of range.
        Frames(1);
    }
    bool Playing(const std::vector<Ref<AudioSource>>& list, size_t i) const {
        return list[i]->IsPlaying();
    }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, ItPublishesItselfAndOutlivesTheScene) {
    EXPECT_EQ(AudioManager::instance.Get(), audio);
    EXPECT_TRUE(audio->Owner().KeptAcrossScenes());
}

// The value is stored before each manager's first frame. Going from 1 to 0 also shows that a new
// start lifts the silence.
TEST_F(AudioManagerTest, TheStoredMuteChoiceHoldsFromTheStartInEveryScene) {
    EXPECT_EQ(Audio::MasterVolume(), 1);
    for (int stored : {1, 0}) {
        Prefs::SetInt("AUDIO_MUTED", stored);
        engine->CreateObject("Audio")->AddComponent<AudioManager>();
        Frames(1);
        EXPECT_EQ(Audio::MasterVolume(), stored ? 0 : 1) << "stored " << stored;
    }
}

TEST_F(AudioManagerTest, TheTrackAlreadyPlayingRunsOnAndAnotherOneReplacesIt) {
    audio->PlayBGM(0);
    Frames(30);
    audio->PlayBGM(0);
    EXPECT_TRUE(Playing(audio->bgm, 0));
    Frames(36);
    EXPECT_FALSE(Playing(audio->bgm, 0)) << "asking again did not restart the one-second track";
    // The track has run out by now, so it is started again; otherwise its silence after PlayBGM(1)
    // would prove nothing.
    audio->PlayBGM(0);
    audio->PlayBGM(1);
    EXPECT_FALSE(Playing(audio->bgm, 0));
    EXPECT_TRUE(Playing(audio->bgm, 1));
    audio->PlayBGM(2);
    audio->PlayBGM(-1);
    EXPECT_TRUE(Playing(audio->bgm, 1)) << "a track outside the list changes nothing";
    audio->StopMusic();
    EXPECT_FALSE(Playing(audio->bgm, 1));
}

TEST_F(AudioManagerTest, EffectsOverlapAndIndicesOutsideTheListPlayNothing) {
    audio->PlaySFX(2);
    audio->PlaySFX(-1);
    EXPECT_FALSE(Playing(audio->sfx, 0) || Playing(audio->sfx, 1));
    audio->PlaySFX(1);
    audio->PlaySFX(0);
    EXPECT_TRUE(Playing(audio->sfx, 0) && Playing(audio->sfx, 1));
}

// The chosen volume multiplies each source's own: 0.4 * 1 = 0.4 and 0.4 * 0.5 = 0.2. The second
// manager's sources start at 1, so reading 0.4 there shows that the stored value was applied. Mute
// acts on the master volume and leaves the sources' volumes as they are.
TEST_F(AudioManagerTest, MusicAndEffectsVolumesScaleEachSourceAndOutlastARestart) {
    auto manager = [this](float trackVolume) {
        auto* made = engine->CreateObject("Audio")->AddComponent<AudioManager>();
        auto source = [&](float volume) {
            auto* s = engine->CreateObject("Source", &made->Owner())->AddComponent<AudioSource>();
            s->SetVolume(volume);
            return s;
        };
        made->bgm = {source(1), source(trackVolume)};
        made->sfx = {source(1)};
        Frames(1);
        return made;
    };
    AudioManager* first = manager(0.5f);  // a quieter track of the scene data's
    first->SetMusicVolume(0.4f);
    first->SetEffectsVolume(1.7f);  // at most 1
    EXPECT_FLOAT_EQ(first->bgm[0]->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(first->bgm[1]->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(first->sfx[0]->Volume(), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AUDIO_MUSIC_VOLUME"), 0.4f);

    // The next start plays at the stored volumes; the mute button's silence lies over them.
    Prefs::SetInt("AUDIO_MUTED", 1);
    AudioManager* next = manager(1);
    EXPECT_FLOAT_EQ(next->bgm[1]->Volume(), 0.4f);
    EXPECT_EQ(Audio::MasterVolume(), 0);
}

}  // namespace rpg::test
