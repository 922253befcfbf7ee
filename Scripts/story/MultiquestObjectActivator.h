#pragma once

#include <string>
#include <vector>

#include "Scripts/story/CompletionActivator.h"

namespace rpg {

// Switches an object once every quest of its list is complete (an empty list too); it checks only when it starts.
class MultiquestObjectActivator : public CompletionActivator {
  public:
    std::vector<std::string> questsToCheck;

    static void Describe(ClassBuilder<MultiquestObjectActivator>& c);

  protected:
    bool IsComplete() const override;
};

}  // namespace rpg
