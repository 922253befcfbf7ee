#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Sprite.h"
#include "platform/Widget.h"

namespace rpg {

class Button;

// How much of an image shows: from the left, or from the bottom.
enum class ImageFill { None, Horizontal, Vertical };

template <>
struct EnumNames<ImageFill> {
    static constexpr const char* name = "image fill";
    static constexpr std::string_view values[] = {"None", "Horizontal", "Vertical"};
};

// Nine-slice borders in the sprite's pixels: corners keep their size, edges and middle stretch.
struct ImageBorders {
    float left = 0, top = 0, right = 0, bottom = 0;

    static constexpr const char* recordName = "image borders";
    static void Describe(FieldBuilder<ImageBorders>& b);
};

// A sprite (or, without one, a plain colour) over its rectangle. A Button on the same object
// tints it and may swap its sprite for its state. It stops taps from reaching what lies beneath
// unless `blocksTaps` is off or it is fully transparent.
class Image : public Widget {
  public:
    const Sprite* sprite = nullptr;
    Color color;
    ImageBorders borders;
    bool preserveAspect = false;  // the sprite keeps its proportions, centred in the rectangle
    ImageFill fillMethod = ImageFill::None;
    float fillAmount = 1;  // 0 to 1, with a fill method
    bool blocksTaps = true;

    void SetSprite(const Sprite* newSprite) { sprite = newSprite; }
    void SetColor(Color newColor) { color = newColor; }
    void SetFillAmount(float amount) { fillAmount = amount; }

    static void Describe(ClassBuilder<Image>& c);

  private:
    friend class WidgetTree;
    // What the last Draw drew from, bit for bit.
    struct Drawn {
        const Sprite* sprite = nullptr;
        Color color;
        ImageBorders borders;
        Rect rect;
        float fillAmount = 0;
        int32_t fillMethod = -1;  // none drawn yet
        int32_t preserveAspect = 0;
        Color tint;                     // its button's for the state it was in
        const Sprite* shown = nullptr;  // the sprite drawn: the image's own or its button's swap
        int32_t spriteWidth = 0, spriteHeight = 0;  // the shown sprite's, which a kept aspect reads
    };
    void Draw(ScreenList& list) override;
    int DrawRank() const override { return 0; }
    bool DrawnAsBefore() const override;
    Drawn Inputs() const;
    const Sprite* Shown(Color& tint) const;
    const Button* looks = nullptr;  // the Button on the same object, set by the tree
    Drawn drawn;
};

}  // namespace rpg
