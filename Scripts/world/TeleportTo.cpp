#include "Scripts/world/TeleportTo.h"

#include "Scripts/common/FrameOrder.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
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
    if (TeleportFrom* arrival = entry) arrival->teleportName = teleportName;
}

void TeleportTo::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() != "Player") return;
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
    if (transitionTime > 0) return;
    openScene = false;
    Scenes::Load(scene);
}

}  // namespace rpg
