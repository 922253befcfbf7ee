/*
 * Answers the base class's completion question from the quest manager's completed flags. With no
 * manager, or an unlisted name, the quest counts as not complete.
 */
#include "Scripts/story/QuestObjectActivator.h"

#include "Scripts/story/QuestManager.h"

namespace rpg {

RPG_COMPONENT(QuestObjectActivator);

void QuestObjectActivator::Describe(ClassBuilder<QuestObjectActivator>& c) {
    c.Field("questToCheck", &QuestObjectActivator::questToCheck);
    DescribeSwitch(c);
}

bool QuestObjectActivator::IsComplete() const {
    const QuestManager* quests = QuestManager::instance;
    return quests && quests->CheckIfComplete(questToCheck);
}

}  // namespace rpg
