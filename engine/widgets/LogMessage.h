#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Writes a line to the log when a hook calls it: for demos and scripted checks of hooks.
class LogMessage : public Component {
  public:
    void Log(std::string text);

    static void Describe(ClassBuilder<LogMessage>& c);
};

}  // namespace rpg
