#include "Scripts/world/AudioManager.h"

#include "Scripts/state/TableEntry.h"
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

void AudioManager::StopMusic() {
    for (const Ref<AudioSource>& track : bgm)
        if (track) track->Stop();
}

}  // namespace rpg
