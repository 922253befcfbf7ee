/*
 * Tests completion on start and on request, then switches the object and runs its hook, at once or
 * after a wait.
 */
#include "Scripts/story/CompletionActivator.h"

#include "Scripts/common/Shown.h"

namespace rpg {

void CompletionActivator::OnStart() {
    CheckCompletion();
}

void CompletionActivator::CheckCompletion() {
    if (!IsComplete()) return;
    if (waitBeforeActivate)
        StartSequence(SwitchLater(waitTime));
    else
        Switch();
}

void CompletionActivator::Switch() {
    SetShown(objectToActivate, activeIfComplete);
    onActivate.Invoke();
}

// Completion is not tested again after the wait.
Sequence CompletionActivator::SwitchLater(float seconds) {
    co_await Wait(seconds);
    Switch();
}

}  // namespace rpg
