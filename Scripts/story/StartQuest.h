#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Starts a quest once: when the player walks into its trigger area, or when its object is
// switched on (a dialog's hook can do that). Starting shows nothing and switches no quest object.
class StartQuest : public Component {
  public:
    std::string questName;
    bool startOnTriggerEnter = true;
    bool startOnActivate = false;
    bool destroyAfterStarting = false;

    void OnEnable() override;
    void OnContactEnter(const Contact& contact) override;
    void StartTheQuest();

    static void Describe(ClassBuilder<StartQuest>& c);

  private:
    bool hasStarted = false;
};

}  // namespace rpg
