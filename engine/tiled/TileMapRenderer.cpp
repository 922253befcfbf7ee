/*
 * Puts a tile map on screen by owning a drawing that exists only while it is shown, and
 * registering it with the render system. Enabling, disabling and SetVisible all end in Show, which
 * creates or removes the drawing.
 */
#include "engine/ContentLibrary.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/tiled/MapAsset.h"
#include "engine/tiled/TileMapDrawing.h"
#include "platform/Log.h"
#include "platform/TileMap.h"

namespace rpg {

RPG_COMPONENT(TileMapRenderer);

void TileMapRenderer::Describe(ClassBuilder<TileMapRenderer>& c) {
    c.Field("tiles", &TileMapRenderer::tiles)
        .Field("sortingLayer", &TileMapRenderer::sortingLayer)
        .Field("orderInLayer", &TileMapRenderer::orderInLayer)
        .Field("color", &TileMapRenderer::color)
        .Field("visible", &TileMapRenderer::visible);
    c.Operation("SetVisible", &TileMapRenderer::SetVisible);
}

TileMapRenderer::TileMapRenderer() = default;

TileMapRenderer::~TileMapRenderer() = default;

void TileMapRenderer::SetVisible(bool show) {
    visible = show;
    // On a disabled component only the wish is recorded; OnEnable acts on it later.
    Show(show && IsActiveAndEnabled());
}

void TileMapRenderer::OnEnable() {
    Show(visible);
}
void TileMapRenderer::OnDisable() {
    Show(false);
}

void TileMapRenderer::Show(bool show) {
    // Repeated calls stop here, so a layer is not added twice.
    if (show == bool(drawing)) return;
    RenderSystem* render = Owner().GetEngine().FindSubsystem<RenderSystem>();
    if (!show) {
        // Taken off the render system before it is destroyed, as that was given a reference to it.
        if (render) render->RemoveTileLayer(*drawing);
        drawing.reset();
        return;
    }
    // With no map found, the drawing is still made and its cells stay empty.
    const MapAsset* map = nullptr;
    if (!tiles.empty()) {
        std::vector<std::string> faults;
        map = MapAsset::Find(Owner().GetEngine().Content(), tiles, faults);
        for (const std::string& fault : faults)
            Log::Error(fault, this);
    }
    drawing = std::make_unique<TileMapDrawing>(*this, map);
    if (render) render->AddTileLayer(*drawing);
}

}  // namespace rpg
