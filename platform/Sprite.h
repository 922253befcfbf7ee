#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace rpg {

// A rectangle of whole pixels in an image, from the image's top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// One picture of an atlas: asset kind "sprite", named "<atlas>#<sprite>", from the atlas file
// art/<atlas>.atlas.json of the content folder or the generated assets.
struct Sprite {
    static constexpr const char* assetKind = "sprite";

    std::string name;        // "<atlas>#<sprite>"
    std::string atlas;       // the atlas's name
    std::string spriteName;  // the name within the atlas
    std::string image;       // path of the atlas image
    PixelRect rect;          // where it lies in the image
    Vec2 pivot;              // the point placed on the object's position: 0 to 1, y from the bottom
    float pixelsPerUnit = 16;

    // Its size in world units.
    Vec2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

// A sequence of sprites shown at a fixed rate: asset kind "animation clip", named
// "<atlas>#<clip>" after an animation of the atlas, or after one of its sprites (a still clip).
struct AnimationClip {
    static constexpr const char* assetKind = "animation clip";

    std::string name;
    std::vector<const Sprite*> frames;
    float fps = 8;
    bool loop = true;

    // Seconds of one pass through the frames.
    float Duration() const { return frames.empty() ? 0 : float(frames.size()) / fps; }
    // The frame shown `seconds` after the clip began; a clip that does not loop holds its last.
    size_t FrameIndexAt(double seconds) const;
    const Sprite* FrameAt(double seconds) const;
};

template <>
struct FieldTraits<const Sprite*> : AssetFieldTraits<Sprite> {};
template <>
struct FieldTraits<const AnimationClip*> : AssetFieldTraits<AnimationClip> {};

}  // namespace rpg
