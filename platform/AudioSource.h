#pragma once

#include <cstdint>
#include <optional>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Plays a sound clip. It stops when it is disabled or its object goes.
class AudioSource : public Component {
  public:
    const SoundClip* Clip() const { return clip; }
    // Stops what it was playing.
    void SetClip(const SoundClip* newClip);
    // Its own loop flag when set, else the clip's.
    bool Loops() const;
    void SetLoop(bool value) { loop = value; }
    float Volume() const { return volume; }
    // 0 to 1; a value outside is clamped with a warning. It applies at once.
    void SetVolume(float value);
    bool playOnStart = false;

    // From the start, restarting when it is already playing; a warning without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<AudioSource>& c);

  private:
    const SoundClip* clip = nullptr;
    std::optional<bool> loop;
    float volume = 1;
    uint64_t voice = 0;  // the device's voice while it plays, or 0
};

}  // namespace rpg
