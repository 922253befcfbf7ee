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
    if (Scenes::ActiveName() == titleScene) {
        Restore(0);
        return;
    }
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
