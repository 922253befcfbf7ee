/*
 * Passes sound and music requests to the audio manager, and drops them when there is none.
 */
#include "Scripts/common/Sound.h"

#include "Scripts/world/AudioManager.h"
#include "Scripts/world/CameraController.h"
#include "platform/Objects.h"

namespace rpg {

void PlaySound(int index) {
    if (AudioManager* audio = AudioManager::instance) audio->PlaySFX(index);
}

void PlayAreaMusic() {
    AudioManager* audio = AudioManager::instance;
    const CameraController* camera = Objects::FindFirst<CameraController>();
    // The camera controller is needed too, since it holds the tune.
    if (audio && camera) audio->PlayBGM(camera->musicToPlay);
}

}  // namespace rpg
