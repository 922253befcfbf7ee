/*
 * Sets a quest's started flag from one of three routes: the object being enabled, the player's
 * contact, or a direct call of the registered operation. All of them meet in StartTheQuest, where
 * hasStarted lets only the first call through.
 */
#include "Scripts/story/StartQuest.h"

#include "Scripts/story/QuestManager.h"
#include "platform/Log.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(StartQuest);

void StartQuest::Describe(ClassBuilder<StartQuest>& c) {
    c.Field("questName", &StartQuest::questName)
        .Field("startOnTriggerEnter", &StartQuest::startOnTriggerEnter)
        .Field("startOnActivate", &StartQuest::startOnActivate)
        .Field("destroyAfterStarting", &StartQuest::destroyAfterStarting);
    c.Operation("StartTheQuest", &StartQuest::StartTheQuest);
}

void StartQuest::OnEnable() {
    if (startOnActivate && !hasStarted) StartTheQuest();
}

void StartQuest::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() == "Player" && startOnTriggerEnter && !hasStarted) StartTheQuest();
}

void StartQuest::StartTheQuest() {
    // Repeated here because the operation can be called without passing the checks above.
    if (hasStarted) return;
    hasStarted = true;
    QuestManager* quests = QuestManager::instance;
    if (!quests) {
        Log::Error("[StartQuest] QuestManager.instance is null!", this);
        return;
    }
    quests->StartQuietly(questName);
    Log::Info("Started quest: " + questName);
    // Last, since questName belongs to the object being destroyed.
    if (destroyAfterStarting) Objects::Destroy(&Owner());
}

}  // namespace rpg
