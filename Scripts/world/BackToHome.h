#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// Marks an object of a scene; it has no behaviour of its own.
class BackToHome : public Component {
  public:
    static void Describe(ClassBuilder<BackToHome>& c);
};

}  // namespace rpg
