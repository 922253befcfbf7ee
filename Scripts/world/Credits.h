#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Text.h"

namespace rpg {

// The credits scene: its music, and on confirm (or EndCredits) the closing credits, a fade, the
// end of the persistent game objects and the next scene, where the game starts afresh.
class Credits : public Component {
  public:
    Ref<SceneObject> credits;  // the closing credits panel
    Ref<Text> creditsText;
    std::string nextScene;
    Ref<SceneObject> creditsCanvas;  // destroyed at the very end
    int32_t creditsMusic = 0;

    void OnStart() override;
    void OnUpdate() override;

    // Starts the ending; once started, further calls and presses change nothing.
    void EndCredits();

    static void Describe(ClassBuilder<Credits>& c);

  private:
    Sequence EndingCo();
    // Once every start-up has run: a game started here shows the touch controls as it starts.
    Sequence HideTouchControlsCo();

    bool ending = false;
};

}  // namespace rpg
