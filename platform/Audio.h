#pragma once

#include <optional>
#include <string>

#include "platform/Assets.h"
#include "platform/Reflection.h"

namespace rpg {

// A sound file: asset kind "sound", named "<name>" for audio/<name>.wav of the content folder or
// the generated assets, described by audio/<name>.json beside it.
struct SoundClip {
    static constexpr const char* assetKind = "sound";

    std::string name;
    std::string path;    // the .wav file
    float duration = 0;  // seconds
    bool loop = false;   // what sources playing it do unless they say otherwise
};

template <>
struct FieldTraits<const SoundClip*> : AssetFieldTraits<SoundClip> {};

// A flag that may be left unset: null in scene files.
template <>
struct FieldTraits<std::optional<bool>> {
    static constexpr bool plainCopy = true;
    static std::string TypeName() { return "bool or null"; }
    static Value ToValue(std::optional<bool> v) { return v ? Value(*v) : Value(); }
    static bool FromValue(const Value& v, std::optional<bool>& out, ValueContext& context);
};

namespace Audio {
// 0 to 1 (clamped), multiplying every source; 1 when the game starts.
void SetMasterVolume(float volume);
float MasterVolume();
}  // namespace Audio

}  // namespace rpg
