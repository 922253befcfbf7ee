#include "Scripts/world/AudioManager.h"

#include "Scripts/state/TableEntry.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(AudioManager);

void AudioManager::Describe(ClassBuilder<AudioManager>& c) {
    c.Field("sfx", &AudioManager::sfx)
        .Field("bgm", &AudioManager::bgm)
        .Field("toolbar", &AudioManager::toolbar)
        .Field("currentTab", &AudioManager::currentTab);
    c.Operation("PlaySFX", &AudioManager::PlaySFX);
    c.Operation("PlayBGM", &AudioManager::PlayBGM);
    c.Operation("StopMusic", &AudioManager::StopMusic);
}

void AudioManager::OnStart() {
    instance = this;
    Owner().KeepAcrossScenes();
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
