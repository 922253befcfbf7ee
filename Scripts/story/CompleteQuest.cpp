/*
 * Gives the shared marking spot a quest to mark: MarkQuest exposes Mark to scene data, MarkFlag
 * applies the result to the quest manager, and ButtonBlocked holds the button back.
 */
#include "Scripts/story/CompleteQuest.h"

#include "Scripts/state/GameManager.h"
#include "Scripts/story/QuestManager.h"

namespace rpg {

RPG_COMPONENT(CompleteQuest);

void CompleteQuest::Describe(ClassBuilder<CompleteQuest>& c) {
    c.Field("questToMark", &CompleteQuest::questToMark);
    DescribeMarking(c);
    c.Operation("MarkQuest", &CompleteQuest::MarkQuest);
}

void CompleteQuest::MarkQuest() {
    Mark();
}

void CompleteQuest::MarkFlag(bool complete) {
    QuestManager* quests = QuestManager::instance;
    if (!quests) return;
    if (complete)
        quests->MarkQuestComplete(questToMark);
    else
        quests->MarkQuestIncomplete(questToMark);
}

// Without a GameManager neither state can be known, and the button stays usable.
bool CompleteQuest::ButtonBlocked() const {
    const GameManager* game = GameManager::instance;
    return game && (game->battleActive || game->gameMenuOpen);
}

}  // namespace rpg
