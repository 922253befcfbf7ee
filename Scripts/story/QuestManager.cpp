/*
 * Holds two flag lists, started and completed, parallel to the quest names, and looks names up
 * through NamedFlags. The public marking calls go through Mark and, apart from StartQuietly, then
 * make the quest activators of the scene recheck. The two flags are independent: completing a
 * quest does not start it, and un-starting it does not undo its completion. The journal reads the
 * lists directly by position, so their order must match the names.
 */
#include "Scripts/story/QuestManager.h"

#include "Scripts/common/FoundItemNotice.h"
#include "Scripts/save/MarkerSlot.h"
#include "Scripts/save/SaveKeys.h"
#include "Scripts/story/NamedFlags.h"
#include "Scripts/story/QuestObjectActivator.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(QuestManager);

void QuestManager::Describe(ClassBuilder<QuestManager>& c) {
    c.Field("quests", &QuestManager::quests)
        .Field("completedQuests", &QuestManager::completedQuests)
        .Field("startedQuests", &QuestManager::startedQuests);
    c.Operation("MarkQuestStarted", &QuestManager::MarkQuestStarted)
        .Operation("MarkQuestNotStarted", &QuestManager::MarkQuestNotStarted)
        .Operation("MarkQuestComplete", &QuestManager::MarkQuestComplete)
        .Operation("MarkQuestIncomplete", &QuestManager::MarkQuestIncomplete)
        .Operation("UpdateLocalQuestObjects", &QuestManager::UpdateLocalQuestObjects)
        .Operation("ClearCompletedQuests", &QuestManager::ClearCompletedQuests)
        .Operation("SaveQuestData", &QuestManager::SaveQuestData)
        .Operation("LoadQuestData", &QuestManager::LoadQuestData);
}

void QuestManager::OnStart() {
    instance = this;
    // Both lists are reset to one false flag per name, so a slot has to be loaded after this.
    completedQuests.assign(quests.size(), false);
    startedQuests.assign(quests.size(), false);
}

int32_t QuestManager::GetQuestNumber(const std::string& questToFind) const {
    return NamedFlags::Number(quests, questToFind, "Quest");
}

bool QuestManager::CheckIfStarted(const std::string& questToCheck) const {
    return NamedFlags::IsSet(startedQuests, GetQuestNumber(questToCheck));
}

bool QuestManager::CheckIfComplete(const std::string& questToCheck) const {
    return NamedFlags::IsSet(completedQuests, GetQuestNumber(questToCheck));
}

void QuestManager::Mark(std::vector<bool>& flags, const std::string& questToMark, bool value) {
    // Changes the flag and nothing more; StartQuietly relies on this, and the other callers add
    // the recheck themselves.
    NamedFlags::Set(flags, GetQuestNumber(questToMark), value);
}

void QuestManager::MarkQuestStarted(const std::string& questToMark) {
    Mark(startedQuests, questToMark, true);
    // QuestObjectActivator asks only for the completed flag, so a change of the started flag does
    // not alter its answer.
    UpdateLocalQuestObjects();
}

void QuestManager::MarkQuestNotStarted(const std::string& questToMark) {
    Mark(startedQuests, questToMark, false);
    UpdateLocalQuestObjects();
}

void QuestManager::MarkQuestComplete(const std::string& questToMark) {
    Mark(completedQuests, questToMark, true);
    // The text is set before the sequence that shows the notice is started. It uses the name as
    // passed, even one that is not in the list.
    FoundItemNotice::SetText("Completed " + questToMark + "!");
    StartSequence(gotItemMessageCo());
    // Runs in this same call, without waiting for the notice to finish.
    UpdateLocalQuestObjects();
}

void QuestManager::MarkQuestIncomplete(const std::string& questToMark) {
    Mark(completedQuests, questToMark, false);
    UpdateLocalQuestObjects();
}

void QuestManager::StartQuietly(const std::string& questToMark) {
    Mark(startedQuests, questToMark, true);
}

void QuestManager::UpdateLocalQuestObjects() {
    for (QuestObjectActivator* activator : Objects::FindAll<QuestObjectActivator>())
        activator->CheckCompletion();
}

void QuestManager::ClearCompletedQuests() {
    // Only the flags change; the activators are not rechecked here.
    completedQuests.assign(completedQuests.size(), false);
}

Sequence QuestManager::gotItemMessageCo() {
    return FoundItemNotice::Show();
}

void QuestManager::SaveQuestData(int saveSlot) {
    // Each list has its own key, and LoadQuestData must use the same pair, or the started and
    // completed flags would be mixed up.
    MarkerSlot::Save(saveSlot, SaveKeys::questMarker, quests, completedQuests);
    MarkerSlot::Save(saveSlot, SaveKeys::questStarted, quests, startedQuests);
}

void QuestManager::LoadQuestData(int saveSlot) {
    MarkerSlot::Load(saveSlot, SaveKeys::questMarker, quests, completedQuests);
    MarkerSlot::Load(saveSlot, SaveKeys::questStarted, quests, startedQuests);
}

}  // namespace rpg
