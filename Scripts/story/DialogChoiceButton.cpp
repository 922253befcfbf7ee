/*
 * Forwards a click to the dialog manager with the index that ShowChoices stored when it made the
 * button.
 */
#include "Scripts/story/DialogChoiceButton.h"

#include "Scripts/story/DialogManager.h"

namespace rpg {

RPG_COMPONENT(DialogChoiceButton);

void DialogChoiceButton::Describe(ClassBuilder<DialogChoiceButton>& c) {
    c.Field("index", &DialogChoiceButton::index);
    c.Operation("Press", &DialogChoiceButton::Press);
}

void DialogChoiceButton::Press() {
    if (DialogManager* dialogs = DialogManager::instance) dialogs->SelectDialogChoice(index);
}

}  // namespace rpg
