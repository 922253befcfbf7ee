#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/SelectionOwner.h"
#include "platform/Sequence.h"
#include "platform/Text.h"

namespace rpg {

// The title scene: a blinking prompt, then the main menu, the difficulty panel that starts a new
// game and the load panel that continues a saved one; the main menu offers Resume while a suspend
// snapshot can be resumed.
class TitleScreen : public Component {
  public:
    int music = 0;  // the title track in the audio manager's music list
    std::string newGameScene;
    Ref<SceneObject> continueButton;
    Ref<SceneObject> mainMenu;
    Ref<SceneObject> difficultySettings;
    Ref<SceneObject> loadGame;
    Ref<Text> pressStartText;  // blinks: must start fully opaque or fully transparent
    std::string touchPrompt;   // its words in touch play, where no button is pressed ("": as is)
    Ref<SceneObject> pressStart;
    Ref<Button> newGameBtn;
    Ref<Button> continueBtn;
    Ref<Button> normalBtn;
    Ref<Button> slot1Btn;
    Ref<SceneObject> player;
    Ref<SelectionOwner> es;
    std::string loadGameScene;
    Ref<Button> resumeBtn;  // shown only with a snapshot to resume, and then focused first

    void OnStart() override;
    void OnUpdate() override;

    void OpenDifficultySettings();
    void OpenLoadGame();
    // 0 easy, 1 normal, 2 hard; another value keeps the difficulty as it was.
    void NewGame(int difficulty);
    // Slot 0 is the auto-save.
    void Continue(int saveId);
    // Goes on from the suspend snapshot, through the loading scene.
    void Resume();
    void Exit();
    void DeletePrefs();
    void PlayButtonSound(int buttonSound);
    void ShowMainMenu();
    void HideMainMenu();
    void OpenSettings();

    static void Describe(ClassBuilder<TitleScreen>& c);

  private:
    Sequence PressStartCo();
    Sequence DontShowcontrols();
    Sequence WaitForButton();
    void Focus(Button* button);
    // The fade screen covers the loading scene; touch play needs its controls back.
    void LeaveTitle(const std::string& sceneName);
    // A scene that was refused leaves the title as it was before, usable.
    Sequence StayIfRefusedCo(std::string sceneName);
};

}  // namespace rpg
