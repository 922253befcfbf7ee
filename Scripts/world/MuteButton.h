#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// Mutes and unmutes the whole game; the choice is stored, so it outlives a restart.
class MuteButton : public Component {
  public:
    static constexpr const char* MUTE_KEY = "AUDIO_MUTED";

    Ref<SceneObject> muteIcon;    // shown while muted
    Ref<SceneObject> unmuteIcon;  // shown while sound plays

    void OnStart() override;

    void ToggleMute();
    void ApplyMute(bool mute);
    // The player's stored choice: muted exactly when "AUDIO_MUTED" reads 1.
    static bool StoredMute();

    static void Describe(ClassBuilder<MuteButton>& c);
};

}  // namespace rpg
