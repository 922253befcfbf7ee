#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/SortingLayer.h"
#include "platform/Sprite.h"

namespace rpg {

// Draws a sprite at its object's position, rotation and scale (a negative x or y scale mirrors).
// Within a sorting layer, renderers draw by orderInLayer, then from the top of the world down
// (so that lower objects overlap higher ones), then by creation.
class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;  // nothing is drawn without one
    Color color;                     // multiplies the sprite's pixels
    bool flipX = false;
    bool flipY = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int orderInLayer = 0;

    void SetSprite(const Sprite* newSprite) { sprite = newSprite; }
    // By name; an unknown name logs a warning and keeps the layer.
    void SetSortingLayer(const std::string& name);
    void SetFlipX(bool flip) { flipX = flip; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<SpriteRenderer>& c);
};

}  // namespace rpg
