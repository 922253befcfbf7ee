#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace rpg {

// Plays every sound, music included, as a chunk on one of SDL2_mixer's channels, so that each
// voice can be asked about and stopped on its own. A voice's number tells its channel; the
// channel remembers which voice it plays, so a voice whose channel moved on reads as stopped.
class MixerAudioDevice final : public AudioDevice {
  public:
    static constexpr int kChannels = 32;

    // Opens the mixer at 44100 Hz stereo; nullptr, with a warning logged, when there is no
    // audio device.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    Voice Play(const SoundClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetMasterVolume(float volume) override;
    // While muted (the window is in the background) nothing is heard and nothing moves on.
    void SetMuted(bool muted);

  private:
    MixerAudioDevice() = default;
    Mix_Chunk* Chunk(const SoundClip& clip);
    int ChannelOf(Voice voice) const;
    void ApplyMaster();

    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file; nullptr when it failed
    std::vector<Voice> channelVoices = std::vector<Voice>(kChannels, 0);
    Voice plays = 0;
    float masterVolume = 1;
    bool muted = false;
    bool warnedFull = false;
};

}  // namespace rpg
