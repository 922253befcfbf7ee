#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioDevice.h"

namespace rpg {

// Holds the audio device (silent headless one until a backend sets its own) and the master
// volume that every source plays under.
class AudioSystem final : public Subsystem {
  public:
    explicit AudioSystem(Engine& engine);
    static AudioSystem& Of(Engine& engine);

    // A backend sets its device before anything plays: voices of the device before are not
    // carried over.
    void SetDevice(std::unique_ptr<AudioDevice> newDevice);
    AudioDevice& Device() { return *device; }

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float volume);

  private:
    std::unique_ptr<AudioDevice> device;
    float masterVolume = 1;
};

// A volume brought into 0 to 1 (NaN becomes 0).
inline float ClampVolume(float volume) {
    return volume > 1 ? 1 : volume >= 0 ? volume : 0;
}

// Registers the asset kind "sound".
void RegisterSoundAssets(ContentLibrary& library);

}  // namespace rpg
