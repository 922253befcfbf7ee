/*
 * Runs the title: a blinking prompt, then the main menu and its panels, then the way into the
 * game. OnUpdate turns a confirm press into ShowMainMenu and stands back while the settings or a
 * panel is open; the registered operations do the rest. NewGame, Continue and Resume first set the
 * state the next scene reads, then share LeaveTitle, which asks for the scene and starts a check
 * that restores the title if it is refused.
 */
#include "Scripts/world/TitleScreen.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/SettingsWindow.h"
#include "Scripts/save/Snapshot.h"
#include "Scripts/save/Suspend.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"

namespace rpg {

RPG_COMPONENT(TitleScreen);

void TitleScreen::Describe(ClassBuilder<TitleScreen>& c) {
    c.Field("music", &TitleScreen::music)
        .IndexInto("music")
        .Field("newGameScene", &TitleScreen::newGameScene)
        .SceneName()
        .Required()
        .Field("continueButton", &TitleScreen::continueButton)
        .Field("mainMenu", &TitleScreen::mainMenu)
        .Field("difficultySettings", &TitleScreen::difficultySettings)
        .Field("loadGame", &TitleScreen::loadGame)
        .Field("pressStartText", &TitleScreen::pressStartText)
        .Field("touchPrompt", &TitleScreen::touchPrompt)
        .Field("pressStart", &TitleScreen::pressStart)
        .Field("newGameBtn", &TitleScreen::newGameBtn)
        .Field("continueBtn", &TitleScreen::continueBtn)
        .Field("normalBtn", &TitleScreen::normalBtn)
        .Field("slot1Btn", &TitleScreen::slot1Btn)
        .Field("player", &TitleScreen::player)
        .Field("es", &TitleScreen::es)
        .Field("loadGameScene", &TitleScreen::loadGameScene)
        .SceneName()
        .Field("resumeBtn", &TitleScreen::resumeBtn);
    c.Operation("OpenDifficultySettings", &TitleScreen::OpenDifficultySettings)
        .Operation("OpenLoadGame", &TitleScreen::OpenLoadGame)
        .Operation("NewGame", &TitleScreen::NewGame)
        .Operation("Continue", &TitleScreen::Continue)
        .Operation("Resume", &TitleScreen::Resume)
        .Operation("Exit", &TitleScreen::Exit)
        .Operation("DeletePrefs", &TitleScreen::DeletePrefs)
        .Operation("PlayButtonSound", &TitleScreen::PlayButtonSound)
        .IndexInto("sound effect")
        .Operation("ShowMainMenu", &TitleScreen::ShowMainMenu)
        .Operation("OpenSettings", &TitleScreen::OpenSettings)
        .Operation("HideMainMenu", &TitleScreen::HideMainMenu);
}

namespace {

// Switches the overlay object as a whole, apart from the alpha that ScreenFade moves.
void ShowFadeScreen(bool show) {
    if (ScreenFade* fade = ScreenFade::instance) SetShown(fade->fadeScreenObject, show);
}

}  // namespace

void TitleScreen::OnStart() {
    // The name the bootstrap's copy of the player template bears.
    player = Objects::Find("Player(Clone)");
    if (player) player->SetPosition({3, 1, 0});
    App::RequestResolution(1280, 720, true);
    if (Text* prompt = pressStartText;
        prompt && GameButtons::TouchControls() && !touchPrompt.empty())
        prompt->SetText(touchPrompt);
    StartSequence(PressStartCo());
    ShowFadeScreen(false);
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(music);
    StartSequence(DontShowcontrols());
    // The title owns the screen as a cut scene does: the game menu and the journal stay shut. A
    // new game hands the flag to the opening scene; loading a slot clears it.
    if (GameManager* game = GameManager::instance) game->cutSceneActive = true;
}

void TitleScreen::OnUpdate() {
    // The settings window over the title has its input until it closes.
    if (SettingsWindow* settings = SettingsWindow::instance; settings && settings->IsOpen()) return;
    bool panelOpen = IsShownSelf(loadGame) || IsShownSelf(difficultySettings);
    // Cancel does not close the panel but loads the title scene again, so the title begins anew
    // from OnStart.
    if (panelOpen && GameButtons::CancelPressed())
        Scenes::Load(Scenes::ActiveName());
    if (panelOpen) {
        // Repeated each frame, so that a main menu shown by other means, such as WaitForButton at
        // the end of a frame, does not stay up with the panel.
        SetShown(mainMenu, false);
        return;
    }
    bool confirm = GameButtons::ConfirmPressedOnDevices() || Input::ButtonPressed("Submit");
    // Once the menu is up, a confirm press belongs to the selected button; without this test it
    // would also replay the sound and move the selection.
    if (confirm && !IsShownSelf(mainMenu)) {
        PlaySound(Sounds::TitleConfirm);
        ShowMainMenu();
    }
}

Sequence TitleScreen::PressStartCo() {
    while (true) {
        if (Text* prompt = pressStartText) {
            Color color = prompt->color;
            // Swaps 0 and 1 every half second, so a full blink takes one second. An alpha in
            // between, such as 0.5, is left alone, and that prompt does not blink.
            if (color.a == 0 || color.a == 1) color.a = 1 - color.a;
            prompt->SetColor(color);
        }
        co_await Wait(0.5f);
    }
}

Sequence TitleScreen::DontShowcontrols() {
    // Waits out the frame, so that a GameMenu that starts up during it is there to hide its
    // controls.
    co_await EndOfFrame();
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
}

// Sets up the menu for play without a save once more after the frame's other work, so that nothing
// done to it in between lasts.
Sequence TitleScreen::WaitForButton() {
    co_await EndOfFrame();
    SetInteractable(newGameBtn, true);
    SetShown(pressStart, false);
    SetShown(mainMenu, true);
}

// Keyboard and pad play starts on a button; touch play selects nothing. Every selection owner,
// `es` included, shares the one selection the button takes.
void TitleScreen::Focus(Button* button) {
    if (!GameButtons::TouchControls() && button) button->Select();
}

void TitleScreen::ShowMainMenu() {
    SetShown(pressStart, false);
    SetShown(mainMenu, true);
    // Shown with a save too, so that a scene that hides it at first can still continue.
    SetShown(continueButton, true);
    // Without a Suspend instance the snapshot is not asked about at all, and the resume button
    // stays hidden.
    bool resumable = Suspend::instance && Snapshot::KeepIfResumable();
    if (Button* resume = resumeBtn) resume->Owner().SetActive(resumable);
    // The key's presence alone decides; its value is not read.
    if (!Prefs::HasKey("Saved")) {
        SetInteractable(continueBtn, false);
        // Touch play ends here without the end-of-frame step. The resume focus below is skipped as
        // well, but Focus does nothing under touch anyway.
        if (GameButtons::TouchControls()) return;
        Focus(newGameBtn);
        StartSequence(WaitForButton());
    } else {
        SetInteractable(continueBtn, true);
        Focus(continueBtn);
    }
    // Last, so that resuming takes the selection from the button focused above.
    if (resumable) Focus(resumeBtn);
}

void TitleScreen::HideMainMenu() {
    SetShown(mainMenu, false);
}

void TitleScreen::OpenLoadGame() {
    SetShown(mainMenu, false);
    // From now on OnUpdate sees an open panel: confirm no longer brings up the main menu, and
    // cancel reloads the title.
    SetShown(loadGame, true);
}

// Closing the settings brings the main menu back, whichever panel they were opened over.
void TitleScreen::OpenSettings() {
    SettingsWindow* window = SettingsWindow::instance;
    if (!window) return;
    for (const Ref<SceneObject>& panel : {mainMenu, loadGame, difficultySettings})
        SetShown(panel, false);
    // The settings may close after this title is gone, so the callback holds a Ref and tests it
    // instead of capturing `this`.
    Ref<TitleScreen> self = this;
    window->Open([self] {
        if (TitleScreen* title = self) title->ShowMainMenu();
    });
}

void TitleScreen::OpenDifficultySettings() {
    SetShown(mainMenu, false);
    SetShown(difficultySettings, true);
    Focus(normalBtn);
}

void TitleScreen::PlayButtonSound(int buttonSound) {
    PlaySound(buttonSound);
}

void TitleScreen::NewGame(int difficulty) {
    GameManager* game = GameManager::instance;
    // 0, 1 and 2 set exactly one of easy, normal and hard. Any other number, such as 3, leaves the
    // flags as they were, and the game still starts.
    if (game && difficulty >= 0 && difficulty <= 2) {
        game->easy = difficulty == 0;
        game->normal = difficulty == 1;
        game->hard = difficulty == 2;
    }
    if (PlayerController* walker = PlayerController::instance) walker->canMove = true;
    if (game) game->cutSceneActive = true;
    Suspend::SetAside();
    LeaveTitle(newGameScene);
}

void TitleScreen::Continue(int saveId) {
    // Scenes::Load takes only a scene name, so the chosen slot travels in the GameManager and must
    // be set before leaving.
    if (GameManager* game = GameManager::instance) game->loadedSaveId = saveId;
    Suspend::SetAside();
    LeaveTitle(loadGameScene);
}

// Loads the same scene as Continue, but marks the resume in place of a save id and leaves out
// SetAside, since the suspended game is the one wanted.
void TitleScreen::Resume() {
    if (Suspend* suspend = Suspend::instance) suspend->resuming = true;
    LeaveTitle(loadGameScene);
}

void TitleScreen::LeaveTitle(const std::string& sceneName) {
    // Takes back what OnStart hid. The ScreenFade outlives this scene, and with its overlay still
    // off, later fades would not be seen.
    ShowFadeScreen(true);
    if (GameButtons::TouchControls())
        if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(true);
    Scenes::Load(sceneName);
    StartSequence(StayIfRefusedCo(sceneName));
}

// Takes the name by value: the sequence runs on after its caller has returned, when a reference
// might no longer be valid.
Sequence TitleScreen::StayIfRefusedCo(std::string sceneName) {
    co_await NextFrame();
    if (!Scenes::Refused(sceneName)) co_return;
    Log::Error("[TitleScreen] The scene \"" + sceneName + "\" was refused; the title stays", this);
    // Hides the overlay and touch controls that LeaveTitle showed, so that the title can be used
    // again.
    ShowFadeScreen(false);
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
}

void TitleScreen::Exit() {
    App::Quit();
}

void TitleScreen::DeletePrefs() {
    // Clears all stored preferences, the "Saved" key and the mute choice among them. The continue
    // button keeps its state until ShowMainMenu next reads the key.
    Prefs::DeleteAll();
}

}  // namespace rpg
