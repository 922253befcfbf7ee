#pragma once

#include <cstdint>

namespace rpg {

struct SoundClip;

// What plays sound: the backend's mixer, or the silent headless device. Each Play starts a new
// voice; a voice ends when it is stopped or, unless it loops, when its clip has played through.
class AudioDevice {
  public:
    using Voice = uint64_t;  // 0 is no voice

    virtual ~AudioDevice() = default;
    // `volume` 0 to 1, before the master volume.
    virtual Voice Play(const SoundClip& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // 0 to 1, multiplying every voice.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace rpg
