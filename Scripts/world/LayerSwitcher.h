#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/TileMap.h"

namespace rpg {

// Moves the tile map layer of its object between two fixed drawing states, for bridges the
// player walks both over and under; scene hooks call it. State one draws over the player
// ("Foreground", order 0), state two beneath ("Background", order 2).
class LayerSwitcher : public Component {
  public:
    Ref<TileMapRenderer> tilemapRenderer;  // the one on its own object, found at start
    bool isStateOne = true;                // which state ToggleState leaves the layer in next

    void OnStart() override;

    // Neither changes isStateOne.
    void SetToForeground();
    void SetToBackground();
    // The state isStateOne does not name, then isStateOne flips.
    void ToggleState();

    static void Describe(ClassBuilder<LayerSwitcher>& c);

  private:
    void Apply(SortingLayer layer, int order);
};

}  // namespace rpg
