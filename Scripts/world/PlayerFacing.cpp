/*
 * Writes the wanted facing into the player animator's last-move values, from which
 * PlayerController sets its own facing flags at its next update.
 */
#include "Scripts/world/PlayerFacing.h"

#include "Scripts/world/PlayerController.h"

namespace rpg {

void PlayerFacing::FacePlayer() const {
    PlayerController* player = PlayerController::instance;
    Animator* animation = player ? player->animator.Get() : nullptr;
    if (!animation) return;
    struct Facing {
        bool wanted;
        float x, y;
    };
    for (const Facing& facing : {Facing{facePlayerDown, 0, -1}, Facing{facePlayerLeft, -1, 0},
                                 Facing{facePlayerUp, 0, 1}, Facing{facePlayerRight, 1, 0}}) {
        // With down and right both set, (0, -1) is written first and (1, 0) over it: the player
        // faces right.
        if (!facing.wanted) continue;
        animation->SetFloat("lastMoveX", facing.x);
        animation->SetFloat("lastMoveY", facing.y);
    }
}

}  // namespace rpg
