/*
 * Describes an answer's label and hook so that scene data can fill them.
 */
#include "Scripts/story/DialogChoices.h"

namespace rpg {

void DialogChoices::Describe(FieldBuilder<DialogChoices>& b) {
    b.Field("ChoiceText", &DialogChoices::ChoiceText)
        .Field("choiceEvent", &DialogChoices::choiceEvent);
}

}  // namespace rpg
