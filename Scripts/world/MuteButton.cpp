/*
 * Keeps the master volume, the two icons and the stored choice in step by sending each change
 * through ApplyMute. OnStart feeds it the stored choice, ToggleMute the opposite of what is heard
 * now.
 */
#include "Scripts/world/MuteButton.h"

#include "platform/Audio.h"
#include "platform/Prefs.h"

namespace rpg {

RPG_COMPONENT(MuteButton);

void MuteButton::Describe(ClassBuilder<MuteButton>& c) {
    c.Field("muteIcon", &MuteButton::muteIcon).Field("unmuteIcon", &MuteButton::unmuteIcon);
    c.Operation("ToggleMute", &MuteButton::ToggleMute);
    c.Operation("ApplyMute", &MuteButton::ApplyMute);
}

void MuteButton::OnStart() {
    ApplyMute(StoredMute());
}

bool MuteButton::StoredMute() {
    // With nothing stored yet, the default 0 means unmuted.
    return Prefs::GetInt(MUTE_KEY, 0) == 1;
}

void MuteButton::ToggleMute() {
    ApplyMute(Audio::MasterVolume() > 0);
}

void MuteButton::ApplyMute(bool mute) {
    // Unmuting goes to full volume, not back to an earlier level.
    Audio::SetMasterVolume(mute ? 0 : 1);
    if (muteIcon) muteIcon->SetActive(mute);
    if (unmuteIcon) unmuteIcon->SetActive(!mute);
    Prefs::SetInt(MUTE_KEY, mute ? 1 : 0);
    // At once: a phone may kill the game without warning.
    Prefs::Flush();
}

}  // namespace rpg
