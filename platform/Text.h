#pragma once

#include <cstdint>
#include <string>

#include "platform/Font.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/TextAlignment.h"
#include "platform/Widget.h"

namespace rpg {

// A text label over its rectangle. Lines break at '\n' and, with `wrap`, at the rectangle's width.
class Text : public Widget {
  public:
    std::string text;
    const Font* font = nullptr;  // none: DejaVu Sans
    float fontSize = 24;         // canvas pixels
    Color color;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    // How many characters of `text` show, the others keeping their places, so that a text typed
    // out breaks its lines where the whole text will; -1 shows the whole text.
    int visibleCharacters = -1;

    void SetText(std::string newText) { text = std::move(newText); }
    void SetColor(Color newColor) { color = newColor; }

    static void Describe(ClassBuilder<Text>& c);

  private:
    // What the last Draw drew from, bit for bit.
    struct Drawn {
        const Font* font = nullptr;
        Color color;
        Rect rect;
        float fontSize = 0;
        int32_t horizontal = -1, vertical = -1;  // none drawn yet
        int32_t wrap = 0;
        int32_t visibleCharacters = -1;
    };
    void Draw(ScreenList& list) override;
    int DrawRank() const override { return 1; }
    bool DrawnAsBefore() const override;
    Drawn Inputs() const;
    Drawn drawn;
    std::string drawnText;
};

}  // namespace rpg
