/*
 * At scene start asks CreateMissing for a player, which makes nothing when one exists or no
 * template is set.
 */
#include "Scripts/world/PlayerLoader.h"

#include "Scripts/common/FrameOrder.h"
#include "Scripts/world/PersistentObjects.h"
#include "Scripts/world/PlayerController.h"

namespace rpg {

RPG_COMPONENT(PlayerLoader);

void PlayerLoader::Describe(ClassBuilder<PlayerLoader>& c) {
    c.Priority(FrameOrder::Bootstrap);
    c.Field("player", &PlayerLoader::player);
}

void PlayerLoader::OnStart() {
    CreateMissing<PlayerController>(player);
}

}  // namespace rpg
