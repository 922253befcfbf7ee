#include "engine/audio/HeadlessAudioDevice.h"

#include "platform/Audio.h"

namespace rpg {

AudioDevice::Voice HeadlessAudioDevice::Play(const SoundClip& clip, bool loop, float volume) {
    // Finished voices go here, so that the table stays as small as what plays.
    std::erase_if(voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
    voices[++lastVoice] = {clock() + clip.duration, loop, volume};
    return lastVoice;
}

void HeadlessAudioDevice::Stop(Voice voice) {
    voices.erase(voice);
}

bool HeadlessAudioDevice::IsPlaying(Voice voice) const {
    auto it = voices.find(voice);
    // The same slack as the engine's timed destroys: frame times add up with rounding.
    return it != voices.end() && (it->second.loop || clock() + 1e-6 < it->second.endsAt);
}

void HeadlessAudioDevice::SetVolume(Voice voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

float HeadlessAudioDevice::Loudness(Voice voice) const {
    return IsPlaying(voice) ? voices.at(voice).volume * masterVolume : 0;
}

}  // namespace rpg
