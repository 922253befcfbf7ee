#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// The loading scene: after waitToLoad seconds it asks for the scene of the slot that the title
// screen or the game menu chose (GameManager's loadedSaveId) and restores the slot before that
// scene's objects start; after the title's Resume, the suspend snapshot in its place. A slot that
// names no scene of the game is reported, and the player goes back to titleScene rather than
// waiting here for ever.
class LoadingScene : public Component {
  public:
    float waitToLoad = 0;  // seconds; must be greater than 0
    std::string titleScene;

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<LoadingScene>& c);

  private:
    void LoadSlot();
    void BackToTitle();
};

}  // namespace rpg
