/*
 * Runs the end of the game as a timed sequence. OnStart begins the credits music and hides the
 * touch controls; a confirm press or the EndCredits operation then starts EndingCo, with the
 * ending flag letting it start only once. EndingCo shows the panel, fades out and in, requests the
 * next scene, and ends the persistent objects reached through their instances.
 */
#include "Scripts/world/Credits.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Objects.h"

namespace rpg {

namespace {

// The whole tree the component's object belongs to, which is what survives scene changes.
void DestroyKept(Component* component) {
    // An instance that was never set, or is already gone, is skipped.
    if (component) Objects::Destroy(component->Owner().Root());
}

}  // namespace

RPG_COMPONENT(Credits);

void Credits::Describe(ClassBuilder<Credits>& c) {
    c.Field("credits", &Credits::credits)
        .Field("creditsText", &Credits::creditsText)
        .Field("nextScene", &Credits::nextScene)
        .SceneName()
        .Required()
        .Field("creditsCanvas", &Credits::creditsCanvas)
        .Field("creditsMusic", &Credits::creditsMusic)
        .IndexInto("music");
    c.Operation("EndCredits", &Credits::EndCredits);
}

void Credits::OnStart() {
    StartSequence(HideTouchControlsCo());
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(creditsMusic);
}

Sequence Credits::HideTouchControlsCo() {
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
    co_await EndOfFrame();
    // Repeated because a ControlManager starting in the same frame may have shown the controls
    // after the first call. The menu is looked up anew, as it may have appeared only since then.
    if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
}

// The platform's buttons only: the touch controls are hidden here, taps go to EndCredits.
void Credits::OnUpdate() {
    if (GameButtons::ConfirmPressedOnDevices() || Input::ButtonPressed("RPGConfirmTouch"))
        EndCredits();
}

void Credits::EndCredits() {
    // A second copy of the ending would load the next scene and end the game objects again.
    if (ending) return;
    ending = true;
    StartSequence(EndingCo());
}

// The next scene is requested 3.5 seconds after the start (1.5 + 1 + 1), and the canvas goes
// another 3.5 seconds later (0.5 + 3).
Sequence Credits::EndingCo() {
    SetShown(credits, true);
    co_await Wait(1.5f);
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeToBlack();
    co_await Wait(1);
    // Alpha 0 hides the text before the fade back, so the picture returns without it.
    if (Text* text = creditsText) text->SetColor({0, 0, 0, 0});
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeFromBlack();
    co_await Wait(1);
    Scenes::Load(nextScene);
    // Has to come before the AudioManager's own tree is destroyed below.
    if (AudioManager* audio = AudioManager::instance) audio->StopMusic();
    DestroyKept(GameManager::instance);
    DestroyKept(PlayerController::instance);
    DestroyKept(GameMenu::instance);
    DestroyKept(AudioManager::instance);
    DestroyKept(BattleManager::instance);
    SetShown(credits, false);
    co_await Wait(0.5f);
    // Fetched again after the wait instead of being held across the destruction above. Only the
    // overlay's alpha is set to 0, which uncovers the screen and keeps its colour.
    if (ScreenFade* fade = ScreenFade::instance)
        if (Image* image = fade->fadeScreenImage) {
            Color color = image->color;
            color.a = 0;
            image->SetColor(color);
        }
    co_await Wait(3);
    if (SceneObject* canvas = creditsCanvas) Objects::Destroy(canvas);
}

}  // namespace rpg
