#include "Scripts/common/Sound.h"

#include "Scripts/world/AudioManager.h"

namespace rpg {

void PlaySound(int index) {
    if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(index);
}

}  // namespace rpg
