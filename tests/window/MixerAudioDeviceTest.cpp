/*
 * Plays generated silent WAV files through the SDL_mixer device on SDL's dummy driver and checks
 * voice numbers, volumes, streaming and the chunks held in memory. The short clip is expected to
 * play as a decoded chunk and the long tune as the one music stream, or as a chunk while that
 * stream is taken. Results are read both from the device and straight from SDL_mixer's own state,
 * and logged complaints from the LogCapture. The driver hint has to be set before a device is
 * opened.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "backends/sdl/MixerAudioDevice.h"
#include "engine/LogSink.h"
#include "platform/Audio.h"
#include "tests/support/TestContent.h"

namespace rpg::test {
namespace {

// Seconds of silence, 16-bit mono PCM.
void WriteWav(const std::string& path, uint32_t seconds = 1) {
    // Two bytes a sample: one second is 88200 bytes of data, twelve seconds are 1058400.
    const uint32_t rate = 44100, bytes = rate * 2 * seconds;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the number as it lies in memory, so the file is a valid WAV only from a
    // little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk and 8 of the
    // data header make 36, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), std::streamsize(silence.size()));
}

class MixerAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy driver mixes without a sound card, as in CI.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Open gives null when the driver cannot start. The skip then leaves out the test body,
        // but TearDown still runs and copes with the null device.
        device = MixerAudioDevice::Open();
        if (!device) GTEST_SKIP() << "no dummy audio driver";
        WriteWav(folder.Path("tone.wav"));
        clip.name = "tone";
        clip.path = folder.Path("tone.wav");
        clip.duration = 1;
        // Twelve seconds and the loop flag set this sound apart from the clip; the tests count on
        // it taking the stream.
        WriteWav(folder.Path("tune.wav"), 12);
        tune.name = "tune";
        tune.path = folder.Path("tune.wav");
        tune.duration = 12;
        tune.loop = true;
    }
    void TearDown() override {
        // The device closes while the dummy driver is still chosen and before the folder with its
        // files goes away.
        device.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    LogCapture log;
    TestContent folder;
    SoundClip clip, tune;
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, VoicesStopAloneAndAReusedChannelDoesNotRevive) {
    AudioDevice::Voice effect = device->Play(clip, false, 1);
    AudioDevice::Voice music = device->Play(clip, true, 0.5f);
    ASSERT_NE(effect, 0u);
    ASSERT_NE(music, 0u);
    EXPECT_NE(effect, music);
    EXPECT_TRUE(device->IsPlaying(effect));
    EXPECT_TRUE(device->IsPlaying(music));

    device->Stop(effect);
    EXPECT_FALSE(device->IsPlaying(effect));
    EXPECT_TRUE(device->IsPlaying(music));

    // The freed channel takes the next voice; the old number stays stopped and stops nothing.
    AudioDevice::Voice next = device->Play(clip, false, 1);
    ASSERT_NE(next, 0u);
    EXPECT_NE(next, effect);
    EXPECT_FALSE(device->IsPlaying(effect));
    device->Stop(effect);
    device->SetVolume(effect, 0);
    EXPECT_TRUE(device->IsPlaying(next));
    // A voice number gives its channel as (number - 1) % kSlots, so voice 1 is on channel 0 and
    // voice kSlots + 1 is there again. A volume of -1 only asks. Full volume shows that SetVolume
    // on the old number did not reach the channel's new voice.
    EXPECT_EQ(Mix_Volume(int((next - 1) % MixerAudioDevice::kSlots), -1), MIX_MAX_VOLUME);
    EXPECT_FALSE(device->IsPlaying(0));
}

TEST_F(MixerAudioDeviceTest, MasterVolumeAndMuteGoThroughTheMixer) {
    AudioDevice::Voice voice = device->Play(clip, true, 1);
    AudioDevice::Voice music = device->Play(tune, true, 0.5f);
    ASSERT_EQ(device->Streaming(), music);
    // With SDL_mixer's maximum of 128, the voice's 0.5 gives 64 here and a master volume of 0.5
    // brings it to 32 below. Mix_MasterVolume acts on channels and not on music, so the device has
    // to work the master into the stream's volume itself.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    device->SetMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "the stream under the master volume";
    device->SetMuted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(device->IsPlaying(voice));  // held, not ended
    EXPECT_TRUE(device->IsPlaying(music));
    device->SetMuted(false);
    // The master volume set before muting has to come back, not full volume.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(MixerAudioDeviceTest, TunesStreamOneAtATimeAndTheRestPlayAsChunks) {
    AudioDevice::Voice first = device->Play(tune, true, 1);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(device->Streaming(), first);
    EXPECT_EQ(device->HeldChunks(), 0u) << "a streamed tune is not held decoded";
    // A second tune while the first streams, and a short clip: both chunks, all three play.
    AudioDevice::Voice second = device->Play(tune, false, 1);
    AudioDevice::Voice effect = device->Play(clip, false, 1);
    EXPECT_EQ(device->Streaming(), first);
    EXPECT_EQ(device->HeldChunks(), 2u);
    for (AudioDevice::Voice voice : {first, second, effect})
        EXPECT_TRUE(device->IsPlaying(voice)) << voice;

    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(first);  // once more: nothing of another voice stops
    EXPECT_TRUE(device->IsPlaying(second));

    // The stream is free again: the next tune takes it, under a number of its own.
    AudioDevice::Voice third = device->Play(tune, true, 1);
    EXPECT_EQ(device->Streaming(), third);
    EXPECT_NE(third, first);
    EXPECT_FALSE(device->IsPlaying(first));
    // Twice as many plays as there are channels, so that numbers get reused or move on while the
    // stream holds its own. Stopping each voice at once keeps a channel free for the next.
    for (int i = 0; i < MixerAudioDevice::kChannels * 2; ++i) {
        AudioDevice::Voice voice = device->Play(clip, false, 1);
        EXPECT_NE(voice, third) << "a channel's voice never takes the stream's number";
        device->Stop(voice);
    }
    EXPECT_TRUE(device->IsPlaying(third));
}

TEST_F(MixerAudioDeviceTest, FullChannelsAndMissingFilesPlayNoVoiceWithAReason) {
    // Looping voices never end by themselves, so the channels stay full for the rest of the test.
    // Of the two plays refused after them, just the first is logged.
    for (int i = 0; i < MixerAudioDevice::kChannels; ++i)
        ASSERT_NE(device->Play(clip, true, 1), 0u);
    EXPECT_EQ(device->Play(clip, true, 1), 0u);
    EXPECT_EQ(device->Play(clip, true, 1), 0u);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "sound channels is busy"));

    // The clip tries the chunk path and the tune the stream path, which is still free. The log is
    // not cleared between them, so the error count is 1 after the clip's two tries and 2 after the
    // tune's.
    for (const SoundClip* kind : {&clip, &tune}) {
        SoundClip missing = *kind;
        missing.path = folder.Path("nowhere-" + missing.name + ".wav");
        EXPECT_EQ(device->Play(missing, false, 1), 0u);
        EXPECT_EQ(device->Play(missing, false, 1), 0u);
        EXPECT_EQ(log.Count(Log::Level::Error), kind == &clip ? 1u : 2u) << "said once a file";
        EXPECT_TRUE(log.Contains(Log::Level::Error, "Cannot load the sound " + missing.path));
    }
}

// Opens its own devices, as the idle time is given to Open. With 0 the stopped chunk is gone once
// the third clip plays, leaving 2; with the usual time it is still held, making 3, as long as the
// test runs faster than that time.
TEST(MixerAudioDevice, AChunkThatHasStoppedIsFreedOnceIdleAndOneStillPlayingStays) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    LogCapture log;
    TestContent folder;
    SoundClip clips[3];
    for (int i = 0; i < 3; ++i) {
        clips[i].name = "tone" + std::to_string(i);
        clips[i].path = folder.Path(clips[i].name + ".wav");
        clips[i].duration = 1;
        WriteWav(clips[i].path);
    }
    for (Uint64 idle : {Uint64(0), MixerAudioDevice::kIdleMilliseconds}) {
        auto device = MixerAudioDevice::Open(idle);
        if (!device) GTEST_SKIP() << "no dummy audio driver";
        AudioDevice::Voice first = device->Play(clips[0], false, 1);
        device->Play(clips[1], true, 1);
        ASSERT_NE(first, 0u);
        device->Stop(first);
        device->Play(clips[2], false, 1);
        // Kept a while, the first plays again without decoding anew; the second never went.
        EXPECT_EQ(device->HeldChunks(), idle ? 3u : 2u) << idle;
        // Whether its chunk was kept or dropped, the first clip can be played again.
        EXPECT_NE(device->Play(clips[0], false, 1), 0u);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace rpg::test
