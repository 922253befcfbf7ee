/*
 * Makes a sprite's fields and operations available by name, and registers the component with its
 * engine's render system when it is enabled and removes it when it is disabled.
 */
#include "platform/SpriteRenderer.h"

#include "engine/render/RenderSystem.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
    c.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("orderInLayer", &SpriteRenderer::orderInLayer);
    c.Operation("SetSprite", &SpriteRenderer::SetSprite)
        .Operation("SetSortingLayer", &SpriteRenderer::SetSortingLayer)
        .Operation("SetFlipX", &SpriteRenderer::SetFlipX);
}

// ParseSortingLayer writes the field only for a known name, so after a failure the warning can
// name the layer still in use.
void SpriteRenderer::SetSortingLayer(const std::string& name) {
    if (ParseSortingLayer(name, sortingLayer)) return;
    Log::Warning("Unknown sorting layer \"" + name +
                     "\" (Default, Background, Player, Foreground); " + "the renderer stays on \"" +
                     std::string(SortingLayerName(sortingLayer)) + "\"",
                 this);
}

void SpriteRenderer::OnEnable() {
    RenderSystem::Of(Owner().GetEngine()).Add(*this);
}
// Undoes OnEnable through the same owner's engine, so the two must stay paired.
void SpriteRenderer::OnDisable() {
    RenderSystem::Of(Owner().GetEngine()).Remove(*this);
}

}  // namespace rpg
