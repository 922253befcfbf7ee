#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"

namespace rpg {

// The quests: which are started and which completed. Completing one announces it in the
// found-item notice and makes the quest objects of the scene check again; a save slot keeps
// both flags.
class QuestManager : public Component {
  public:
    static inline Ref<QuestManager> instance;

    std::vector<std::string> quests;  // entry 0 is the placeholder
    std::vector<bool> completedQuests;
    std::vector<bool> startedQuests;

    void OnStart() override;

    int32_t GetQuestNumber(const std::string& questToFind) const;
    bool CheckIfStarted(const std::string& questToCheck) const;
    bool CheckIfComplete(const std::string& questToCheck) const;
    void MarkQuestStarted(const std::string& questToMark);
    void MarkQuestNotStarted(const std::string& questToMark);
    // Shows "Completed <name>!" every time, also for a quest already complete.
    void MarkQuestComplete(const std::string& questToMark);
    void MarkQuestIncomplete(const std::string& questToMark);
    // Sets the started flag alone: no quest object checks and nothing is shown.
    void StartQuietly(const std::string& questToMark);
    // The quest objects check again; the several-quests objects only check when they start.
    void UpdateLocalQuestObjects();
    // Every completed flag false, the started ones kept: a game over or a quit.
    void ClearCompletedQuests();
    Sequence gotItemMessageCo();
    void SaveQuestData(int saveSlot);
    // Both flags from the slot, false where it has none; quest objects are not updated.
    void LoadQuestData(int saveSlot);

    static void Describe(ClassBuilder<QuestManager>& c);

  private:
    void Mark(std::vector<bool>& flags, const std::string& questToMark, bool value);
};

}  // namespace rpg
