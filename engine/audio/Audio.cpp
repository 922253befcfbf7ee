/*
 * Passes master volume calls on to the current engine's audio system, and reads an optional bool
 * from a document value.
 */
#include "platform/Audio.h"

#include "engine/audio/AudioSystem.h"

namespace rpg {

bool FieldTraits<std::optional<bool>>::FromValue(const Value& v, std::optional<bool>& out,
                                                 ValueContext& context) {
    // Null is a valid value and empties `out`; a failed bool read leaves `out` as it was.
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    bool flag = false;
    if (!FieldTraits<bool>::FromValue(v, flag, context)) return false;
    out = flag;
    return true;
}

void Audio::SetMasterVolume(float volume) {
    AudioSystem::Of(*Engine::Current()).SetMasterVolume(volume);
}

float Audio::MasterVolume() {
    return AudioSystem::Of(*Engine::Current()).MasterVolume();
}

}  // namespace rpg
