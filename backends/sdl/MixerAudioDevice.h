#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace rpg {

// Plays sounds through SDL2_mixer, so that each voice can be asked about and stopped on its own.
// Short clips are held decoded as chunks on the mixer's channels; a long clip (a tune) streams
// from its file through the mixer's one music stream, decoded as it plays, and while the stream
// is taken another long clip plays as a chunk. A voice's number tells its slot, a channel or the
// stream; the slot remembers which voice it plays, so a voice whose slot moved on reads as
// stopped. A chunk not played for kIdleMilliseconds is freed when another clip plays, so that
// the decoded clips follow what plays now, not every area's sounds since the start.
class MixerAudioDevice final : public AudioDevice {
  public:
    static constexpr int kChannels = 32;
    // The channels, then the music stream.
    static constexpr int kSlots = kChannels + 1;
    // Clips this long or longer stream: held decoded, they would take 176 kB a second.
    static constexpr float kStreamSeconds = 10;
    static constexpr Uint64 kIdleMilliseconds = 30000;

    // Opens the mixer at 44100 Hz stereo; nullptr, with a warning logged, when there is no
    // audio device. `idleMilliseconds`: how long a chunk that has stopped is kept.
    static std::unique_ptr<MixerAudioDevice> Open(Uint64 idleMilliseconds = kIdleMilliseconds);
    ~MixerAudioDevice() override;

    Voice Play(const SoundClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetMasterVolume(float volume) override;
    // While muted (the window is in the background) nothing is heard and nothing moves on.
    void SetMuted(bool muted);
    // The voice the music stream plays, 0 for none.
    Voice Streaming() const;
    size_t HeldChunks() const { return chunks.size(); }

  private:
    explicit MixerAudioDevice(Uint64 idleMilliseconds) : idleMilliseconds(idleMilliseconds) {}
    Mix_Chunk* Chunk(const SoundClip& clip);
    // Frees the chunks, but the one of the file about to play, that no channel plays and none
    // has played for a while.
    void FreeIdleChunks(Uint64 now, const std::string& playing);
    Voice Stream(const SoundClip& clip, bool loop, float volume);
    void EndStream();
    int ChannelOf(Voice voice) const;
    void ApplyMaster();
    void ApplyStreamVolume();
    // The next number that falls on this slot.
    Voice NextVoice(int slot);

    struct Held {
        Mix_Chunk* chunk = nullptr;  // nullptr when it failed, which stays remembered
        Uint64 lastPlayed = 0;       // SDL's milliseconds
    };
    std::unordered_map<std::string, Held> chunks;  // by file
    Uint64 idleMilliseconds;
    std::vector<Voice> channelVoices = std::vector<Voice>(kChannels, 0);
    Mix_Music* stream = nullptr;  // kept open while its voice may play
    Voice streamVoice = 0;
    float streamVolume = 1;
    Voice plays = 0;
    float masterVolume = 1;
    bool muted = false;
    bool warnedFull = false;
};

}  // namespace rpg
