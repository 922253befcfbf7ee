/*
 * Types a line by raising the label's visibleCharacters while the label already holds the full
 * text. Restart takes the stored speed and the text's length, so the text must be set before the
 * call; OnUpdate then counts up to that length and ends through Finish.
 */
#include "Scripts/story/TypedText.h"

#include "Scripts/common/Shown.h"
#include "Scripts/story/TextSpeed.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

namespace rpg {

RPG_COMPONENT(TypedText);

void TypedText::Describe(ClassBuilder<TypedText>& c) {
    c.Field("slowSpeed", &TypedText::slowSpeed)
        .Field("normalSpeed", &TypedText::normalSpeed)
        .Field("fastSpeed", &TypedText::fastSpeed)
        .Field("doneMarker", &TypedText::doneMarker);
    c.Operation("Restart", &TypedText::Restart).Operation("Finish", &TypedText::Finish);
}

Text* TypedText::Label() const {
    return Owner().GetComponent<Text>();
}

void TypedText::Restart() {
    Text* label = Label();
    if (!label) return;
    switch (StoredTextSpeed()) {
        case TextSpeed::Instant:
            typing = false;
            label->visibleCharacters = -1;
            SetShown(doneMarker, true);
            return;
        case TextSpeed::Slow:
            speed = slowSpeed;
            break;
        case TextSpeed::Normal:
            speed = normalSpeed;
            break;
        case TextSpeed::Fast:
            speed = fastSpeed;
            break;
    }
    length = int(Utf8::Length(label->text));
    typed = 0;
    typing = true;
    Reveal(0);
}

void TypedText::Finish() {
    // Cleared before Reveal, which shows the marker only when typing is false.
    typing = false;
    Reveal(length);
}

void TypedText::OnUpdate() {
    if (!typing) return;
    // Fractions carry over between frames: at 45 characters a second and 60 frames a second each
    // frame adds 0.75, so the shown count goes 0, 1, 2, 3.
    typed += speed * Time::Delta();
    // A speed of 0 or less would never reach the end, so it shows the whole line.
    if (typed >= float(length) || speed <= 0)
        Finish();
    else
        Reveal(int(typed));
}

// The shown part keeps the whole line's layout, also once it is all shown.
void TypedText::Reveal(int characters) {
    if (Text* label = Label()) label->visibleCharacters = characters;
    SetShown(doneMarker, !typing);
}

}  // namespace rpg
