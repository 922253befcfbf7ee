#pragma once

#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Reflection.h"

namespace rpg {

// Runs a hook as the player walks into its trigger area and another as the player walks out.
class TriggerEnterEvent : public Component {
  public:
    Hook onTriggerEnter;
    Hook onTriggerExit;

    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    static void Describe(ClassBuilder<TriggerEnterEvent>& c);
};

}  // namespace rpg
