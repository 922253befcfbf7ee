#include "Scripts/world/PlayerController.h"

namespace rpg {

RPG_COMPONENT(PlayerController);

void PlayerController::Describe(ClassBuilder<PlayerController>& c) {
    c.Field("canMove", &PlayerController::canMove);
}

void PlayerController::OnStart() {
    instance = this;
}

}  // namespace rpg
