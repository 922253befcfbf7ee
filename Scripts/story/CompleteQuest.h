#pragma once

#include <string>

#include "Scripts/story/MarkingSpot.h"

namespace rpg {

// A spot that completes (or un-completes) a quest: once as the player walks in with markOnEnter;
// its button waits while a battle runs or the game menu is open.
class CompleteQuest : public MarkingSpot {
  public:
    std::string questToMark;

    void MarkQuest();

    static void Describe(ClassBuilder<CompleteQuest>& c);

  protected:
    void MarkFlag(bool complete) override;
    bool ButtonBlocked() const override;
};

}  // namespace rpg
