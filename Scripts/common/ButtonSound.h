#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// The click of buttons whose action makes no sound of its own: a button's onClick hook plays
// one of the audio manager's effects through it (usually on the window's root object).
class ButtonSound : public Component {
  public:
    void Play(int soundEffect);

    static void Describe(ClassBuilder<ButtonSound>& c);
};

}  // namespace rpg
