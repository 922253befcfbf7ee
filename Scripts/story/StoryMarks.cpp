/*
 * Resets story progress by asking the event, chest and quest managers in turn to clear their
 * marks, skipping a manager that does not exist.
 */
#include "Scripts/story/StoryMarks.h"

#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"

namespace rpg::StoryMarks {

void Forget() {
    if (EventManager* events = EventManager::instance) events->ClearCompletedEvents();
    if (ChestManager* chests = ChestManager::instance) chests->ClearOpenedChests();
    if (QuestManager* quests = QuestManager::instance) quests->ClearCompletedQuests();
}

}  // namespace rpg::StoryMarks
