/*
 * Draws a sprite or a plain rectangle, tinted and partly filled, and tells whether a new drawing
 * would differ from the last. Draw stores what it drew from in `drawn` through Inputs, and
 * DrawnAsBefore compares the present values with it. Both ask Shown for the sprite and tint, so a
 * change of the button's state counts as a change of the image.
 */
#include "platform/Image.h"

#include <algorithm>

#include "engine/render/ScreenList.h"
#include "engine/widgets/SameBits.h"
#include "platform/Button.h"

namespace rpg {

RPG_COMPONENT(Image);

namespace {

FillMethod ToFillMethod(ImageFill fill) {
    switch (fill) {
        case ImageFill::Horizontal:
            return FillMethod::Horizontal;
        case ImageFill::Vertical:
            return FillMethod::Vertical;
        case ImageFill::None:
            break;
    }
    return FillMethod::None;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The largest rectangle of the sprite's proportions centred in `rect`.
Rect Fitted(Rect rect, const Sprite& sprite) {
    // Needs a sprite with width and height above 0, which Draw checks first. A 32x16 sprite in a
    // 100x100 rectangle has aspect 2, so it becomes 100x50 and starts 25 lower.
    float aspect = float(sprite.rect.width) / float(sprite.rect.height);
    float width = std::min(rect.width, rect.height * aspect);
    float height = width / aspect;
    return {rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2, width, height};
}

}  // namespace

void ImageBorders::Describe(FieldBuilder<ImageBorders>& b) {
    b.Field("left", &ImageBorders::left)
        .Field("top", &ImageBorders::top)
        .Field("right", &ImageBorders::right)
        .Field("bottom", &ImageBorders::bottom);
}

void Image::Describe(ClassBuilder<Image>& c) {
    c.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("borders", &Image::borders)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("blocksTaps", &Image::blocksTaps);
    c.Operation("SetSprite", &Image::SetSprite)
        .Operation("SetColor", &Image::SetColor)
        .Operation("SetFillAmount", &Image::SetFillAmount);
}

// A button's state gives the tint and may swap the sprite; without a button `tint` stays.
const Sprite* Image::Shown(Color& tint) const {
    if (!looks) return sprite;
    ButtonState state = looks->State();
    tint = looks->TintFor(state);
    return looks->SpriteFor(state, sprite);
}

Image::Drawn Image::Inputs() const {
    Drawn inputs;
    inputs.sprite = sprite;
    inputs.color = color;
    inputs.borders = borders;
    inputs.rect = ScreenRect();
    inputs.fillAmount = fillAmount;
    inputs.fillMethod = int32_t(fillMethod);
    inputs.preserveAspect = preserveAspect;
    inputs.shown = Shown(inputs.tint);
    if (inputs.shown) {
        // The size is kept beside the pointer, as a sprite's rectangle can change while its
        // address stays the same.
        inputs.spriteWidth = inputs.shown->rect.width;
        inputs.spriteHeight = inputs.shown->rect.height;
    }
    return inputs;
}

// The image's own fields are compared first, in one pass without branches; the button is asked
// only when they all match. A field that Draw comes to use must be added to Inputs and here, or
// its changes go unnoticed.
bool Image::DrawnAsBefore() const {
    uint64_t differ = BitsDiffer(ScreenRect(), drawn.rect) | BitsDiffer(color, drawn.color) |
                      BitsDiffer(borders, drawn.borders) |
                      BitsDiffer(fillAmount, drawn.fillAmount) | (sprite != drawn.sprite) |
                      uint32_t(int32_t(fillMethod) ^ drawn.fillMethod) |
                      uint32_t(int32_t(preserveAspect) ^ drawn.preserveAspect);
    if (differ) return false;
    // Starts from the stored tint because Shown leaves it alone without a button, and it then
    // compares as equal.
    Color tint = drawn.tint;
    const Sprite* shown = Shown(tint);
    if (!SameBits(tint, drawn.tint)) return false;
    return shown == drawn.shown && (!shown || (shown->rect.width == drawn.spriteWidth &&
                                               shown->rect.height == drawn.spriteHeight));
}

void Image::Draw(ScreenList& list) {
    // Stored before the early returns, so that an image which draws nothing can also be found
    // unchanged.
    drawn = Inputs();
    Color shade = looks ? Times(color, drawn.tint) : color;
    if (shade.a <= 0) return;
    const Sprite* shown = drawn.shown;
    Rect rect = ScreenRect();
    if (preserveAspect && shown && shown->rect.width > 0 && shown->rect.height > 0)
        rect = Fitted(rect, *shown);
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (shown) {
        ImageStyle style;
        style.borders = {borders.left, borders.top, borders.right, borders.bottom};
        style.fill = ToFillMethod(fillMethod);
        style.fillAmount = amount;
        list.Image(shown, rect, shade, style);
        return;
    }
    // A plain rectangle shows its fill by shrinking: from the left, or up from the bottom.
    if (fillMethod == ImageFill::Horizontal) {
        rect.width *= amount;
    } else if (fillMethod == ImageFill::Vertical) {
        // Moves the top edge down by the part left out, so the bottom edge stays. At height 40 and
        // amount 0.25, y grows by 30 and the height becomes 10.
        rect.y += rect.height * (1 - amount);
        rect.height *= amount;
    }
    // Without a fill method the amount does not count: the rectangle is drawn whole even at 0.
    if (fillMethod != ImageFill::None && amount <= 0) return;
    list.Rectangle(rect, shade);
}

}  // namespace rpg
