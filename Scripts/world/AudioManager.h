#pragma once

#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The persistent player of sound effects and music, addressed by index into its two lists.
class AudioManager : public Component {
  public:
    static inline Ref<AudioManager> instance;

    std::vector<Ref<AudioSource>> sfx;  // one source per sound effect
    std::vector<Ref<AudioSource>> bgm;  // one source per music track
    int toolbar = 0;
    std::string currentTab;

    void OnStart() override;

    // Other indices are ignored.
    void PlaySFX(int soundToPlay);
    // The track already playing runs on; another one stops the music first.
    void PlayBGM(int musicToPlay);
    void StopMusic();
    // Whether music track `musicTrack` is playing; false for an index without a track.
    bool IsPlaying(int musicTrack) const;
    // The player's volumes of the music and of the effects, 0 to 1, kept in the store; each
    // source plays at its own volume times its list's. The mute button's master volume lies over
    // both, so muted stays silent.
    static float MusicVolume();
    static float EffectsVolume();
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);

    static void Describe(ClassBuilder<AudioManager>& c);

  private:
    void ApplyVolumes();

    // Each source's own volume, as the scene data set it.
    std::vector<float> sfxLevels, bgmLevels;
};

}  // namespace rpg
