#include "Scripts/story/ChestObjectActivator.h"

#include "Scripts/common/Shown.h"
#include "Scripts/story/ChestManager.h"

namespace rpg {

RPG_COMPONENT(ChestObjectActivator);

void ChestObjectActivator::Describe(ClassBuilder<ChestObjectActivator>& c) {
    c.Field("objectToActivate", &ChestObjectActivator::objectToActivate)
        .Field("chestToCheck", &ChestObjectActivator::chestToCheck)
        .Field("activeIfComplete", &ChestObjectActivator::activeIfComplete);
    c.Operation("CheckCompletion", &ChestObjectActivator::CheckCompletion);
}

// Before the first frame, so that a chest opened earlier is shut to the first press.
void ChestObjectActivator::OnStart() {
    CheckCompletion();
}

void ChestObjectActivator::CheckCompletion() {
    const ChestManager* chests = ChestManager::instance;
    if (chests && chests->CheckIfOpened(chestToCheck)) SetShown(objectToActivate, activeIfComplete);
}

}  // namespace rpg
