/*
 * Applies the marker's facing at scene start, to a carried-over player too.
 */
#include "Scripts/world/PlayerStart.h"

namespace rpg {

RPG_COMPONENT(PlayerStart);

void PlayerStart::Describe(ClassBuilder<PlayerStart>& c) {
    DescribeFacing(c);
}

void PlayerStart::OnStart() {
    FacePlayer();
}

}  // namespace rpg
