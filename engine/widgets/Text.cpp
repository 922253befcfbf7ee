/*
 * Draws a label and tells whether a new drawing would differ from the last one. Draw stores its
 * inputs in `drawn` and the string in `drawnText`, and DrawnAsBefore compares the present values
 * with both.
 */
#include "platform/Text.h"

#include "engine/render/ScreenList.h"
#include "engine/widgets/SameBits.h"
#include "platform/Utf8.h"

namespace rpg {

RPG_COMPONENT(Text);

void Text::Describe(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("horizontalAlignment", &Text::horizontalAlignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("visibleCharacters", &Text::visibleCharacters);
    c.Operation("SetText", &Text::SetText).Operation("SetColor", &Text::SetColor);
}

Text::Drawn Text::Inputs() const {
    Drawn inputs;
    inputs.font = font;
    inputs.color = color;
    inputs.rect = ScreenRect();
    inputs.fontSize = fontSize;
    inputs.horizontal = int32_t(horizontalAlignment);
    inputs.vertical = int32_t(verticalAlignment);
    inputs.wrap = wrap;
    inputs.visibleCharacters = visibleCharacters;
    return inputs;
}

// Fonts are compared by address. The string comes last and is read only when all the other inputs
// match.
bool Text::DrawnAsBefore() const {
    uint64_t differ = BitsDiffer(ScreenRect(), drawn.rect) | BitsDiffer(color, drawn.color) |
                      BitsDiffer(fontSize, drawn.fontSize) | (font != drawn.font) |
                      uint32_t(int32_t(horizontalAlignment) ^ drawn.horizontal) |
                      uint32_t(int32_t(verticalAlignment) ^ drawn.vertical) |
                      uint32_t(int32_t(wrap) ^ drawn.wrap) |
                      uint32_t(visibleCharacters ^ drawn.visibleCharacters);
    return differ == 0 && SameText(text, drawnText);
}

void Text::Draw(ScreenList& list) {
    // Both copies are made before the early returns, so that an empty or invisible label can also
    // be found unchanged.
    drawn = Inputs();
    drawnText = text;
    if (text.empty() || color.a <= 0) return;
    Rect rect = ScreenRect();
    TextStyle style;
    if (font) style.font = font->name;
    style.size = fontSize;
    style.color = color;
    style.horizontal = horizontalAlignment;
    style.vertical = verticalAlignment;
    // A wrap width of 0 stands for no wrapping.
    style.wrapWidth = wrap ? rect.width : 0;
    // A negative count shows the whole text. The style wants bytes, not characters: the first 2
    // characters of "héllo" take 3 bytes, as é takes two in UTF-8.
    if (visibleCharacters >= 0) {
        style.visibleLength = int32_t(Utf8::PrefixBytes(text, size_t(visibleCharacters)));
        if (style.visibleLength == 0) return;
    }
    list.Text(text, rect, style);
}

}  // namespace rpg
