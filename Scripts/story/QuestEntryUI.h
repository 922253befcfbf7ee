#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// One row of the quest journal: the quest's name and a mark when it is completed.
class QuestEntryUI : public Component {
  public:
    Ref<Text> questNameText;    // optional
    Ref<Text> questStatusText;  // optional: "X" for a completed quest

    void Setup(const std::string& questName, bool isCompleted);

    static void Describe(ClassBuilder<QuestEntryUI>& c);
};

}  // namespace rpg
