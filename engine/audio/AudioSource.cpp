/*
 * Plays one voice at a time for each component, on whatever device the engine's audio system holds
 * at the time of the call. `voice` ties the two together: Play stores the device's handle, Stop
 * sets it back to 0, and at 0 the other calls skip the device. A voice that runs out keeps its
 * handle here until the next Stop, so IsPlaying has to ask the device.
 */
#include "platform/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(AudioSource);

namespace {

AudioDevice& DeviceOf(const Component& component) {
    return AudioSystem::Of(component.Owner().GetEngine()).Device();
}

}  // namespace

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnStart", &AudioSource::playOnStart);
    c.Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("SetVolume", &AudioSource::SetVolume);
}

void AudioSource::SetClip(const SoundClip* newClip) {
    Stop();
    clip = newClip;
}

bool AudioSource::Loops() const {
    // A value set on the component wins, even false; an empty one falls back to the clip's flag,
    // or to false without a clip.
    return loop.value_or(clip && clip->loop);
}

void AudioSource::SetVolume(float value) {
    volume = ClampVolume(value);
    // NaN is unequal to everything, so it warns too.
    if (volume != value)
        Log::Warning("AudioSource volume " + std::to_string(value) + " lies outside 0 to 1; " +
                         std::to_string(volume) + " is used",
                     this);
    if (voice) DeviceOf(*this).SetVolume(voice, volume);
}

void AudioSource::Play() {
    Stop();
    if (!clip) {
        Log::Warning("AudioSource has no clip to play", this);
        return;
    }
    voice = DeviceOf(*this).Play(*clip, Loops(), volume);
}

void AudioSource::Stop() {
    if (voice) DeviceOf(*this).Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    return voice && DeviceOf(*this).IsPlaying(voice);
}

// Scene files can say anything; the range is checked once the source exists.
void AudioSource::OnCreate() {
    SetVolume(volume);
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace rpg
