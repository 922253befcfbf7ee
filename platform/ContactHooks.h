#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Reflection.h"

namespace rpg {

// Runs hooks when something touches or leaves the areas of its object: doors that open, zones that
// start music, demo triggers that log. An empty tag reacts to every object.
class ContactHooks : public Component {
  public:
    std::string tag;
    Hook onEnter;
    Hook onExit;

    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    static void Describe(ClassBuilder<ContactHooks>& c);
};

}  // namespace rpg
