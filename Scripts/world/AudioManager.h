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

    static void Describe(ClassBuilder<AudioManager>& c);
};

}  // namespace rpg
