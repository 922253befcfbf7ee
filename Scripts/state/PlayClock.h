#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The time played, shown on the save slots' cards. It goes back to 0 when the title comes, and
// stands still there, so a new game starts from 0; loading a slot or resuming the suspend
// snapshot sets it to the time they were written at.
class PlayClock : public Component {
  public:
    static inline Ref<PlayClock> instance;

    std::string titleScene;   // where no time is played
    int32_t playSeconds = 0;  // whole seconds played
    float secondPart = 0;     // and the part of the next one, in seconds

    void OnStart() override;
    void OnUpdate() override;
    void Restore(int seconds);

    static void Describe(ClassBuilder<PlayClock>& c);

  private:
    std::string lastScene;  // the scene of the last frame
};

}  // namespace rpg
