#pragma once

#include <string>

#include "Scripts/story/CompletionActivator.h"

namespace rpg {

// Switches an object once its event is complete, on start and again whenever any event is marked.
class EventObjectActivator : public CompletionActivator {
  public:
    std::string eventToCheck;

    static void Describe(ClassBuilder<EventObjectActivator>& c);

  protected:
    bool IsComplete() const override;
};

}  // namespace rpg
