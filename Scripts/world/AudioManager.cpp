#include "Scripts/world/AudioManager.h"

#include "Scripts/state/TableEntry.h"
#include "Scripts/world/MuteButton.h"
#include "platform/Audio.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(AudioManager);

void AudioManager::Describe(ClassBuilder<AudioManager>& c) {
    c.Field("sfx", &AudioManager::sfx)
        .IndexList("sound effect")
        .Field("bgm", &AudioManager::bgm)
        .IndexList("music")
        .Field("toolbar", &AudioManager::toolbar)
        .Field("currentTab", &AudioManager::currentTab);
    c.Operation("PlaySFX", &AudioManager::PlaySFX).IndexInto("sound effect");
    c.Operation("PlayBGM", &AudioManager::PlayBGM).IndexInto("music");
    c.Operation("StopMusic", &AudioManager::StopMusic);
}

void AudioManager::OnStart() {
    instance = this;
    Owner().KeepAcrossScenes();
    // A game started in another scene than the title, which has the mute button, stays muted too.
    Audio::SetMasterVolume(MuteButton::StoredMute() ? 0 : 1);
}

void AudioManager::PlaySFX(int soundToPlay) {
    if (AudioSource* source = EntryOrNone(sfx, soundToPlay)) source->Play();
}

void AudioManager::PlayBGM(int musicToPlay) {
    AudioSource* track = EntryOrNone(bgm, musicToPlay);
    if (!track || track->IsPlaying()) return;
    StopMusic();
    track->Play();
}

bool AudioManager::IsPlaying(int musicTrack) const {
    const AudioSource* track = EntryOrNone(bgm, musicTrack);
    return track && track->IsPlaying();
}

void AudioManager::StopMusic() {
    for (const Ref<AudioSource>& track : bgm)
        if (track) track->Stop();
}

}  // namespace rpg
