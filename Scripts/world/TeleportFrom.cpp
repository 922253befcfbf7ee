/*
 * Receives the player at scene start if the exit they last used bears this point's name, which
 * TeleportTo left in areaTransitionName before loading. Match or not, it then starts the fade
 * back, ends the transition state and runs onSpawn.
 */
#include "Scripts/world/TeleportFrom.h"

#include "Scripts/state/GameManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/SpriteRenderer.h"

namespace rpg {

RPG_COMPONENT(TeleportFrom);

void TeleportFrom::Describe(ClassBuilder<TeleportFrom>& c) {
    c.Field("teleportName", &TeleportFrom::teleportName);
    DescribeFacing(c);
    c.Field("onSpawn", &TeleportFrom::onSpawn);
}

void TeleportFrom::OnStart() {
    PlayerController* player = PlayerController::instance;
    GameManager* game = GameManager::instance;
    if (player && teleportName == player->areaTransitionName) {
        player->Owner().SetPosition(Owner().Position());
        if (auto* sprite = player->Owner().GetComponentInChildren<SpriteRenderer>(true))
            sprite->SetSortingLayer("Player");
        if (game) game->battleActive = false;
        FacePlayer();
    }
    // Outside the match, since the screen must clear even when the player did not arrive at this
    // point.
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeFromBlack();
    if (game) game->fadingBetweenAreas = false;
    onSpawn.Invoke();
}

}  // namespace rpg
