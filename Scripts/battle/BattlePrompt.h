#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Lets hooks of a battler (its HP events) say a line on the battle's prompt line.
class BattlePrompt : public Component {
  public:
    void Show(std::string line);

    static void Describe(ClassBuilder<BattlePrompt>& c);
};

}  // namespace rpg
