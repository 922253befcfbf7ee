#include "Scripts/world/GameOver.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(GameOver);

void GameOver::Describe(ClassBuilder<GameOver>& c) {
    c.Field("loadButton", &GameOver::loadButton)
        .Field("gameOverMusic", &GameOver::gameOverMusic)
        .IndexInto("music")
        .Field("mainMenuScene", &GameOver::mainMenuScene)
        .SceneName()
        .Required()
        .Field("loadGameScene", &GameOver::loadGameScene)
        .SceneName()
        .Required();
    c.Operation("QuitToMain", &GameOver::QuitToMain);
    c.Operation("LoadLastSave", &GameOver::LoadLastSave);
}

void GameOver::OnStart() {
    if (GameMenu* menu = GameMenu::instance; menu && !GameButtons::TouchControls()) {
        menu->btn = loadButton;
        menu->SelectFirstButton();
    }
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(gameOverMusic);
}

// The bootstrap names its copy "GameManager(Clone)", after the template: the instance is what
// finds it, whatever it is called. The title's bootstrap then makes a fresh one.
void GameOver::QuitToMain() {
    if (GameManager* game = GameManager::instance) Objects::Destroy(&game->Owner());
    Scenes::Load(mainMenuScene);
}

// The game state stays: the loading scene reads the slot it last recorded.
void GameOver::LoadLastSave() {
    // The battle took the touch controls away; the loaded scene is played with them again.
    if (GameMenu* menu = GameMenu::instance; menu && GameButtons::TouchControls())
        menu->ShowTouchControls(true);
    Scenes::Load(loadGameScene);
}

}  // namespace rpg
