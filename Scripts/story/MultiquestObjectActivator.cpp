#include "Scripts/story/MultiquestObjectActivator.h"

#include "Scripts/story/QuestManager.h"

namespace rpg {

RPG_COMPONENT(MultiquestObjectActivator);

void MultiquestObjectActivator::Describe(ClassBuilder<MultiquestObjectActivator>& c) {
    c.Field("questsToCheck", &MultiquestObjectActivator::questsToCheck);
    DescribeSwitch(c);
}

bool MultiquestObjectActivator::IsComplete() const {
    const QuestManager* quests = QuestManager::instance;
    if (!quests) return false;
    // In list order, up to the first that is not complete.
    for (const std::string& quest : questsToCheck)
        if (!quests->CheckIfComplete(quest)) return false;
    return true;
}

}  // namespace rpg
