#pragma once

#include <functional>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace rpg {

// Plays nothing, but keeps each voice playing for its clip's duration on the given clock (the
// engine's time), or for ever when it loops.
class HeadlessAudioDevice final : public AudioDevice {
  public:
    explicit HeadlessAudioDevice(std::function<double()> clock) : clock(std::move(clock)) {}

    Voice Play(const SoundClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    // What a voice would sound at: its volume times the master volume; 0 when it is not playing.
    float Loudness(Voice voice) const;

  private:
    struct Playing {
        double endsAt;
        bool loop;
        float volume;
    };

    std::function<double()> clock;
    std::unordered_map<Voice, Playing> voices;
    Voice lastVoice = 0;
    float masterVolume = 1;
};

}  // namespace rpg
