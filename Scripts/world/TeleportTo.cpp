/*
 * Runs an area exit as a countdown. Contact sets openScene, starts the fade and leaves the exit's
 * name with the player for the arrival point to match. OnUpdate counts transitionTime down, asks
 * for the scene and starts a sequence that checks a frame later whether it was refused.
 */
#include "Scripts/world/TeleportTo.h"

#include "Scripts/common/FrameOrder.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(TeleportTo);

void TeleportTo::Describe(ClassBuilder<TeleportTo>& c) {
    c.Priority(FrameOrder::Exits);
    c.Field("scene", &TeleportTo::scene)
        .SceneName()
        .Required()
        .Field("teleportName", &TeleportTo::teleportName)
        .Field("entry", &TeleportTo::entry)
        .Field("transitionTime", &TeleportTo::transitionTime)
        .Field("openScene", &TeleportTo::openScene)
        .Field("teleportCollider", &TeleportTo::teleportCollider)
        .Field("onTeleport", &TeleportTo::onTeleport);
}

void TeleportTo::OnStart() {
    // The arrival point compares this name in its own OnStart, so it must be written before that
    // runs.
    if (TeleportFrom* arrival = entry) arrival->teleportName = teleportName;
    fullTransitionTime = transitionTime;
}

void TeleportTo::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() != "Player") return;
    // Saved only while no transition is running: a second contact during the fade would otherwise
    // store this exit's own name as the one to go back to.
    if (PlayerController* player = PlayerController::instance; player && !openScene)
        previousTransitionName = player->areaTransitionName;
    openScene = true;
    if (GameManager* game = GameManager::instance) game->fadingBetweenAreas = true;
    if (GameMenu* menu = GameMenu::instance; menu && menu->gotItemMessage)
        menu->gotItemMessage->SetActive(false);
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeToBlack();
    if (PlayerController* player = PlayerController::instance)
        player->areaTransitionName = teleportName;
}

void TeleportTo::OnUpdate() {
    if (!openScene) return;
    onTeleport.Invoke();
    transitionTime -= Time::Delta();
    // From 1 second, with frames of 0.25 s, the fourth update reaches 0 and loads.
    if (transitionTime > 0) return;
    // Cleared before the load, so that later frames do not ask for the scene again.
    openScene = false;
    Scenes::Load(scene);
    StartSequence(StayIfRefusedCo());
}

// Runs on only when the load was refused: otherwise this exit ended with its scene.
Sequence TeleportTo::StayIfRefusedCo() {
    co_await NextFrame();
    if (!Scenes::Refused(scene)) co_return;
    Log::Error("[TeleportTo] \"" + Owner().Path() + "\" leads to the scene \"" + scene +
                   "\", which was refused; the player stays in \"" + Scenes::ActiveName() + "\"",
               this);
    // The countdown is at or below 0 by now; left so, the next contact would load at once, with no
    // time for the fade.
    transitionTime = fullTransitionTime;
    if (GameManager* game = GameManager::instance) game->fadingBetweenAreas = false;
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeFromBlack();
    if (PlayerController* player = PlayerController::instance)
        player->areaTransitionName = previousTransitionName;
}

}  // namespace rpg
