/*
 * Keeps the dialog text speed in the preferences as the enum's number; a stored -1 or 4 reads back
 * as Instant.
 */
#include "Scripts/story/TextSpeed.h"

#include "Scripts/save/SaveKeys.h"
#include "platform/Prefs.h"

namespace rpg {

TextSpeed StoredTextSpeed() {
    int stored = Prefs::GetInt(SaveKeys::dialogTextSpeed, 0);
    return stored >= 0 && stored <= int(TextSpeed::Fast) ? TextSpeed(stored) : TextSpeed::Instant;
}

void StoreTextSpeed(TextSpeed speed) {
    Prefs::SetInt(SaveKeys::dialogTextSpeed, int(speed));
}

}  // namespace rpg
