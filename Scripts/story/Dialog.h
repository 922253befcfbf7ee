#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Sprite.h"

namespace rpg {

// The lines of one conversation, shared by every starter that says them. Besides text, `lines`
// holds name lines ("//Elder") and portrait lines ("**1" shows portrait 1, "**" hides it).
class Dialog : public Component {
  public:
    std::vector<const Sprite*> portraits;  // by position from 0
    std::vector<std::string> lines;
    std::vector<std::string> closingMessage;  // an inn or shop keeper's words after its menu

    static void Describe(ClassBuilder<Dialog>& c);
};

}  // namespace rpg
