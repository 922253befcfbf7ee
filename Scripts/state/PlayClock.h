#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The time played, shown on the save slots' cards. It stands at 0 on the title, so a new game
// starts from there; loading a slot sets it to the time the slot was saved at.
class PlayClock : public Component {
  public:
    static inline Ref<PlayClock> instance;

    std::string titleScene;    // where no time is played
    int32_t playSeconds = 0;   // whole seconds played
    float secondPart = 0;      // and the part of the next one, in seconds

    void OnStart() override;
    void OnUpdate() override;
    void Restore(int seconds);

    static void Describe(ClassBuilder<PlayClock>& c);
};

}  // namespace rpg
