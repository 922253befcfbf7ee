/*
 * Fills one journal row with the values it is given, skipping a text that is not assigned.
 */
#include "Scripts/story/QuestEntryUI.h"

namespace rpg {

RPG_COMPONENT(QuestEntryUI);

void QuestEntryUI::Describe(ClassBuilder<QuestEntryUI>& c) {
    c.Field("questNameText", &QuestEntryUI::questNameText)
        .Field("questStatusText", &QuestEntryUI::questStatusText);
}

void QuestEntryUI::Setup(const std::string& questName, bool isCompleted) {
    if (Text* name = questNameText) name->SetText(questName);
    // Writes the open case too, so a reused row keeps no old mark.
    if (Text* status = questStatusText) status->SetText(isCompleted ? "X" : "");
}

}  // namespace rpg
