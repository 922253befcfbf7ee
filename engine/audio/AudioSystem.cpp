/*
 * Joins sound to the engine: a static initializer registers Install, which gives an engine the
 * "sound" asset kind and its AudioSystem. A sound is made from two files, a .wav whose path is
 * kept and a .json record that gives its duration and loop flag. The system keeps the master
 * volume itself, so the setting outlives a change of device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/render/DataReader.h"
#include "platform/Audio.h"

namespace rpg {

namespace {

void Install(Engine& engine) {
    RegisterSoundAssets(engine.Content());
    engine.AddSubsystem(std::make_unique<AudioSystem>(engine));
}

[[maybe_unused]] const bool installed = RegisterEngineModule(Install);

std::shared_ptr<const SoundClip> LoadSound(const std::string& name, const std::string& wav,
                                           const std::string& description, std::string& error) {
    DataReader reader(description);
    auto sound = std::make_shared<SoundClip>();
    sound->name = name;
    sound->path = wav;
    const Value& document = reader.Document();
    if (reader.Load() &&
        reader.ExpectRecord(document, "a sound record {\"duration\": seconds, \"loop\": bool}",
                            {"duration", "loop"})) {
        // Negating the comparison refuses NaN along with negative numbers; 0 passes.
        if (reader.Require(document, "duration", sound->duration) && !(sound->duration >= 0)) {
            reader.Push("duration");
            reader.Fault("expected seconds, 0 or more, got " + std::to_string(sound->duration));
            reader.Pop();
        }
        reader.Require(document, "loop", sound->loop);
    }
    if (!reader.Failed()) return sound;
    error = reader.Errors();
    return nullptr;
}

}  // namespace

// The clock holds the engine by reference and reads its time anew at each call, so the engine must
// outlive the device's use.
AudioSystem::AudioSystem(Engine& engine)
    : device(std::make_unique<HeadlessAudioDevice>([&engine] { return engine.Now(); })) {}

AudioSystem& AudioSystem::Of(Engine& engine) {
    return *engine.FindSubsystem<AudioSystem>();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> newDevice) {
    device = std::move(newDevice);
    // The new device knows nothing of the volume set so far, so it is told at once.
    device->SetMasterVolume(masterVolume);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume = ClampVolume(volume);
    device->SetMasterVolume(masterVolume);
}

void RegisterSoundAssets(ContentLibrary& library) {
    library.RegisterAssetKind("sound", [&library](const std::string& name, std::string& error) {
        std::string wav = library.FindFile("audio/" + name + ".wav");
        std::string description = library.FindFile("audio/" + name + ".json");
        // Both files are needed; when both are absent, the message names the .wav.
        if (wav.empty() || description.empty()) {
            error = "there is no audio/" + name + (wav.empty() ? ".wav" : ".json") +
                    " in the content folder or the generated assets";
            return std::shared_ptr<const void>();
        }
        return std::shared_ptr<const void>(LoadSound(name, wav, description, error));
    });
}

}  // namespace rpg
