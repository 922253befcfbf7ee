#include "Scripts/state/PlayClock.h"

#include <algorithm>

#include "platform/Objects.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(PlayClock);

void PlayClock::Describe(ClassBuilder<PlayClock>& c) {
    c.Field("titleScene", &PlayClock::titleScene)
        .SceneName()
        .Required()
        .Field("playSeconds", &PlayClock::playSeconds)
        .Field("secondPart", &PlayClock::secondPart);
}

void PlayClock::OnStart() {
    instance = this;
}

void PlayClock::OnUpdate() {
    // Back at the title, the next game starts from 0; a resumed one sets its own time there.
    const std::string& scene = Scenes::ActiveName();
    if (scene != lastScene) {
        lastScene = scene;
        if (scene == titleScene) Restore(0);
    }
    if (scene == titleScene) return;
    // Whole seconds counted apart: a float of seconds would lose frames after an hour or two.
    secondPart += Time::Delta();
    while (secondPart >= 1) {
        secondPart -= 1;
        ++playSeconds;
    }
}

void PlayClock::Restore(int seconds) {
    playSeconds = std::max(seconds, 0);
    secondPart = 0;
}

}  // namespace rpg
