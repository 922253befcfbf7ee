/*
 * Plays clips through SDL_mixer, either as loaded chunks on its channels or, for long clips,
 * through its one music stream. Play chooses between them and returns a voice number that holds
 * the slot used, by which Stop, SetVolume and IsPlaying find the sound again. Chunks are cached by
 * path and freed once idle; a null chunk in the cache marks a file that failed to load, so that it
 * is not tried again.
 */
#include "backends/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "platform/Audio.h"
#include "platform/Log.h"

namespace rpg {

namespace {

// A volume of 0.5 becomes 64, as the mixer's full volume is 128.
int MixerVolume(float volume) {
    return int(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(Uint64 idleMilliseconds) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError() + "; the game plays silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError() + "; the game plays silent");
        // No device object exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(idleMilliseconds));
}

MixerAudioDevice::~MixerAudioDevice() {
    // The stream and the channels stop before their chunks are freed, and the mixer closes only
    // after that.
    EndStream();
    Mix_HaltChannel(-1);
    for (auto& [file, held] : chunks)
        if (held.chunk) Mix_FreeChunk(held.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Chunk(const SoundClip& clip) {
    Uint64 now = SDL_GetTicks64();
    // Runs before the lookup and is told the path, so the chunk about to play is not freed and
    // loaded again.
    FreeIdleChunks(now, clip.path);
    auto it = chunks.find(clip.path);
    if (it == chunks.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
        if (!chunk)
            Log::Error("Cannot load the sound " + clip.path + ": " + Mix_GetError() +
                       "; it stays silent");
        it = chunks.emplace(clip.path, Held{chunk, now}).first;
    }
    it->second.lastPlayed = now;
    return it->second.chunk;
}

void MixerAudioDevice::FreeIdleChunks(Uint64 now, const std::string& playing) {
    for (auto it = chunks.begin(); it != chunks.end();) {
        Mix_Chunk* chunk = it->second.chunk;
        // Idle time counts from the last start, not the end, so a long loop can look idle while it
        // still sounds; the channel check below keeps its chunk.
        bool busy =
            !chunk || it->first == playing || now - it->second.lastPlayed < idleMilliseconds;
        for (int channel = 0; channel < kChannels && !busy; ++channel)
            busy = Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
        if (busy) {
            ++it;
            continue;
        }
        Mix_FreeChunk(chunk);
        it = chunks.erase(it);
    }
}

int MixerAudioDevice::ChannelOf(Voice voice) const {
    if (voice == 0) return -1;
    int channel = int((voice - 1) % kSlots);
    if (channel == kChannels) return -1;
    // A channel that has since been given to another sound holds a newer voice, so an old voice
    // cannot stop or change it.
    return channelVoices[size_t(channel)] == voice ? channel : -1;
}

AudioDevice::Voice MixerAudioDevice::NextVoice(int slot) {
    // The play count sets voices of one slot apart, and the 1 added keeps 0 free to mean no voice.
    // Taking 1 off and the remainder by kSlots gives the slot back.
    return plays++ * kSlots + Voice(slot) + 1;
}

AudioDevice::Voice MixerAudioDevice::Streaming() const {
    // streamVoice stays set when the music ends by itself, so the mixer is asked as well; the next
    // long clip can then take the stream.
    return streamVoice && Mix_PlayingMusic() ? streamVoice : 0;
}

void MixerAudioDevice::EndStream() {
    if (stream) Mix_FreeMusic(stream);  // halts it first
    stream = nullptr;
    streamVoice = 0;
}

AudioDevice::Voice MixerAudioDevice::Stream(const SoundClip& clip, bool loop, float volume) {
    EndStream();
    auto failed = chunks.find(clip.path);
    if (failed != chunks.end() && !failed->second.chunk) return 0;
    stream = Mix_LoadMUS(clip.path.c_str());
    if (!stream || Mix_PlayMusic(stream, loop ? -1 : 0) != 0) {
        Log::Error("Cannot load the sound " + clip.path + ": " + Mix_GetError() +
                   "; it stays silent");
        EndStream();
        // Leaves an entry that is already there alone, so a chunk loaded earlier for this path is
        // not lost.
        chunks.emplace(clip.path, Held{});
        return 0;
    }
    // The slot after the last channel stands for the stream; ChannelOf answers -1 for it.
    streamVoice = NextVoice(kChannels);
    streamVolume = ClampVolume(volume);
    ApplyStreamVolume();
    // Music started while muted waits at its beginning until the sound is back on.
    if (muted) Mix_PauseMusic();
    return streamVoice;
}

AudioDevice::Voice MixerAudioDevice::Play(const SoundClip& clip, bool loop, float volume) {
    // A long clip that finds the stream taken is loaded whole and played on a channel.
    if (clip.duration >= kStreamSeconds && !Streaming()) return Stream(clip, loop, volume);
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (!warnedFull)
            Log::Warning("Every one of the " + std::to_string(kChannels) +
                         " sound channels is busy; sounds are dropped until one is free");
        warnedFull = true;
        return 0;
    }
    Voice voice = NextVoice(channel);
    channelVoices[size_t(channel)] = voice;
    // A channel keeps the volume of its last sound, so it is set for each play.
    Mix_Volume(channel, MixerVolume(volume));
    return voice;
}

void MixerAudioDevice::Stop(Voice voice) {
    if (voice && voice == streamVoice) EndStream();
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Forgets the voice, so later calls with it find no channel.
    channelVoices[size_t(channel)] = 0;
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    if (voice && voice == Streaming()) return true;
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    if (voice && voice == streamVoice) {
        streamVolume = ClampVolume(volume);
        ApplyStreamVolume();
    }
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioDevice::SetMasterVolume(float volume) {
    masterVolume = ClampVolume(volume);
    ApplyMaster();
}

void MixerAudioDevice::SetMuted(bool mute) {
    if (mute == muted) return;
    muted = mute;
    // Paused channels keep their place and still count as playing.
    if (muted) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
    ApplyMaster();
}

void MixerAudioDevice::ApplyMaster() {
    Mix_MasterVolume(muted ? 0 : MixerVolume(masterVolume));
    ApplyStreamVolume();
}

// The mixer's master volume leaves the music stream alone.
void MixerAudioDevice::ApplyStreamVolume() {
    // The master volume is multiplied in here: a stream at 0.5 under a master of 0.5 plays at 32
    // of 128.
    Mix_VolumeMusic(muted ? 0 : MixerVolume(streamVolume * masterVolume));
}

}  // namespace rpg
