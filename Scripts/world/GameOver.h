#pragma once

#include <cstdint>
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The game-over scene that a lost battle loads: its music, the focus on the load button, and the
// two ways on, back to the title with a fresh game state or to the last save.
class GameOver : public Component {
  public:
    Ref<Button> loadButton;  // gets the keyboard and pad focus
    int32_t gameOverMusic = 0;
    std::string mainMenuScene;
    std::string loadGameScene;

    void OnStart() override;

    void QuitToMain();
    void LoadLastSave();

    static void Describe(ClassBuilder<GameOver>& c);
};

}  // namespace rpg
