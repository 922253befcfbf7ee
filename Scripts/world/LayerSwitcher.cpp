/*
 * Switches a tile map between the foreground and background sorting layers. OnStart looks up the
 * renderer on the same object and begins in the foreground; later changes go through Apply, which
 * does nothing without a renderer.
 */
#include "Scripts/world/LayerSwitcher.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(LayerSwitcher);

void LayerSwitcher::Describe(ClassBuilder<LayerSwitcher>& c) {
    c.Field("tilemapRenderer", &LayerSwitcher::tilemapRenderer)
        .Field("isStateOne", &LayerSwitcher::isStateOne);
    c.Operation("SetToForeground", &LayerSwitcher::SetToForeground);
    c.Operation("SetToBackground", &LayerSwitcher::SetToBackground);
    c.Operation("ToggleState", &LayerSwitcher::ToggleState);
}

void LayerSwitcher::OnStart() {
    tilemapRenderer = Owner().GetComponent<TileMapRenderer>();
    if (!tilemapRenderer) {
        Log::Error(
            "[LayerSwitcher] The tile map renderer was not found on \"" + Owner().Path() + "\"",
            this);
        return;
    }
    SetToForeground();
}

void LayerSwitcher::SetToForeground() {
    Apply(SortingLayer::Foreground, 0);
}

void LayerSwitcher::SetToBackground() {
    Apply(SortingLayer::Background, 2);
}

// Goes by isStateOne, which the two setters leave alone: when true, the map goes to the background
// and the flag turns false, so the next call brings it to the foreground.
void LayerSwitcher::ToggleState() {
    if (!tilemapRenderer) return;
    if (isStateOne)
        SetToBackground();
    else
        SetToForeground();
    isStateOne = !isStateOne;
}

void LayerSwitcher::Apply(SortingLayer layer, int order) {
    if (TileMapRenderer* renderer = tilemapRenderer) {
        renderer->sortingLayer = layer;
        renderer->orderInLayer = order;
    }
}

}  // namespace rpg
