#pragma once

#include <string>

#include "Scripts/story/CompletionActivator.h"

namespace rpg {

// Switches an object once its quest is complete, on start and again whenever any quest is marked.
class QuestObjectActivator : public CompletionActivator {
  public:
    std::string questToCheck;

    static void Describe(ClassBuilder<QuestObjectActivator>& c);

  protected:
    bool IsComplete() const override;
};

}  // namespace rpg
