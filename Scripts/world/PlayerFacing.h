#pragma once

#include "platform/Reflection.h"

namespace rpg {

// The four facing flags that a start marker and an arrival point give the player.
struct PlayerFacing {
    bool facePlayerDown = false;   // Make the player character face down
    bool facePlayerLeft = false;   // Make the player character face left
    bool facePlayerUp = false;     // Make the player character face up
    bool facePlayerRight = false;  // Make the player character face right

    // Sets the player's last-move parameters: down, left, up, right in that order, so a later
    // flag wins; no flag leaves the facing as it was.
    void FacePlayer() const;
};

template <class T>
void DescribeFacing(ClassBuilder<T>& c) {
    c.template Field<bool>("facePlayerDown", &T::facePlayerDown)
        .template Field<bool>("facePlayerLeft", &T::facePlayerLeft)
        .template Field<bool>("facePlayerUp", &T::facePlayerUp)
        .template Field<bool>("facePlayerRight", &T::facePlayerRight);
}

}  // namespace rpg
