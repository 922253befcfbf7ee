/*
 * Plays sounds and music by index and scales each source by the player's stored volumes. OnStart
 * publishes the instance, keeps the object across scenes and records every source's own volume.
 * The volume setters store the new value first and then call ApplyVolumes, which reads it back and
 * combines it with the recorded levels.
 */
#include "Scripts/world/AudioManager.h"

#include <algorithm>

#include "Scripts/save/SaveKeys.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/world/MuteButton.h"
#include "platform/Audio.h"
#include "platform/Prefs.h"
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
    c.Operation("StopMusic", &AudioManager::StopMusic)
        .Operation("SetMusicVolume", &AudioManager::SetMusicVolume)
        .Operation("SetEffectsVolume", &AudioManager::SetEffectsVolume);
}

void AudioManager::OnStart() {
    instance = this;
    Owner().KeepAcrossScenes();
    // A game started in another scene than the title, which has the mute button, stays muted too.
    Audio::SetMasterVolume(MuteButton::StoredMute() ? 0 : 1);
    // Must run before ApplyVolumes changes the sources, or the scaled volumes would be recorded as
    // their own. An empty entry gets 1, which keeps the levels at the same indices as the sources.
    for (auto [sources, levels] : {std::pair{&sfx, &sfxLevels}, std::pair{&bgm, &bgmLevels}})
        for (const Ref<AudioSource>& source : *sources)
            levels->push_back(source ? source->Volume() : 1);
    ApplyVolumes();
}

namespace {

// With nothing stored the volume is full; a stored 1.5 reads as 1.
float StoredVolume(const char* key) {
    return std::clamp(Prefs::GetFloat(key, 1), 0.0f, 1.0f);
}

}  // namespace

float AudioManager::MusicVolume() {
    return StoredVolume(SaveKeys::musicVolume);
}

float AudioManager::EffectsVolume() {
    return StoredVolume(SaveKeys::effectsVolume);
}

void AudioManager::SetMusicVolume(float volume) {
    Prefs::SetFloat(SaveKeys::musicVolume, std::clamp(volume, 0.0f, 1.0f));
    ApplyVolumes();
}

void AudioManager::SetEffectsVolume(float volume) {
    Prefs::SetFloat(SaveKeys::effectsVolume, std::clamp(volume, 0.0f, 1.0f));
    ApplyVolumes();
}

// Works from the recorded level, so repeated changes don't pile up: a source at 0.5 with a setting
// of 0.4 plays at 0.2, and at 0.5 again once the setting is 1. Before OnStart the level lists are
// empty and nothing changes.
void AudioManager::ApplyVolumes() {
    for (auto [sources, levels, volume] : {std::tuple{&sfx, &sfxLevels, EffectsVolume()},
                                           std::tuple{&bgm, &bgmLevels, MusicVolume()}})
        for (size_t i = 0; i < sources->size() && i < levels->size(); ++i)
            if (AudioSource* source = (*sources)[i]) source->SetVolume((*levels)[i] * volume);
}

void AudioManager::PlaySFX(int soundToPlay) {
    if (AudioSource* source = EntryOrNone(sfx, soundToPlay)) source->Play();
}

void AudioManager::PlayBGM(int musicToPlay) {
    AudioSource* track = EntryOrNone(bgm, musicToPlay);
    // Returns before StopMusic, so an index without a track leaves the current music playing.
    if (!track || track->IsPlaying()) return;
    StopMusic();
    track->Play();
}

bool AudioManager::IsPlaying(int musicTrack) const {
    const AudioSource* track = EntryOrNone(bgm, musicTrack);
    return track && track->IsPlaying();
}

// No current track is recorded, so every source in the list is stopped.
void AudioManager::StopMusic() {
    for (const Ref<AudioSource>& track : bgm)
        if (track) track->Stop();
}

}  // namespace rpg
