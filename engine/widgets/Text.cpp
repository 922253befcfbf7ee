#include "platform/Text.h"

#include <cstring>

#include "engine/render/ScreenList.h"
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

bool Text::DrawnAsBefore() const {
    Rect rect = ScreenRect();
    // Bit for bit: -0 and 0 draw alike but are kept apart, so that a kept drawing is the very one.
    return std::memcmp(&rect, &drawn.rect, sizeof rect) == 0 &&
           std::memcmp(&color, &drawn.color, sizeof color) == 0 && font == drawn.font &&
           std::memcmp(&fontSize, &drawn.fontSize, sizeof fontSize) == 0 &&
           int32_t(horizontalAlignment) == drawn.horizontal &&
           int32_t(verticalAlignment) == drawn.vertical && int32_t(wrap) == drawn.wrap &&
           visibleCharacters == drawn.visibleCharacters && text == drawnText;
}

void Text::Draw(ScreenList& list) {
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
    style.wrapWidth = wrap ? rect.width : 0;
    if (visibleCharacters >= 0) {
        style.visibleLength = int32_t(Utf8::PrefixBytes(text, size_t(visibleCharacters)));
        if (style.visibleLength == 0) return;
    }
    list.Text(text, rect, style);
}

}  // namespace rpg
