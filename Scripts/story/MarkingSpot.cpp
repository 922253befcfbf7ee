/*
 * Turns the player's contact with a trigger area into a marked flag. Enter and exit either mark at
 * once or set and clear canMark, which OnUpdate needs before it accepts a confirm press. Each
 * route ends in Mark, where the subclass's MarkFlag does the actual marking.
 */
#include "Scripts/story/MarkingSpot.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/story/DialogManager.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace rpg {

namespace {

bool IsPlayer(const Contact& contact) {
    return contact.OtherTag() == "Player";
}

// The touch confirm button also advances the dialog box, so it marks only while the box is shut.
bool ConfirmPressed() {
    if (GameButtons::ConfirmPressedOnDevices()) return true;
    const DialogManager* dialogs = DialogManager::instance;
    return !(dialogs && IsShown(dialogs->dialogBox)) &&
           VirtualInput::ButtonPressed("RPGConfirmTouch");
}

}  // namespace

void MarkingSpot::Inside(const Contact& contact) {
    if (!IsPlayer(contact)) return;
    // With markOnEnter the button is not armed here, so a later confirm inside the area does not
    // mark again.
    if (markOnEnter)
        Mark();
    else
        canMark = true;
}

void MarkingSpot::OnContactEnter(const Contact& contact) {
    Inside(contact);
}

void MarkingSpot::OnContactExit(const Contact& contact) {
    if (!IsPlayer(contact)) return;
    if (markOnExit)
        Mark();
    else
        canMark = false;
}

void MarkingSpot::OnUpdate() {
    if (canMark && markOnButtonPress && ConfirmPressed() && !ButtonBlocked()) Mark();
}

void MarkingSpot::Mark() {
    // The flag is marked before the object can go inactive.
    MarkFlag(markComplete);
    Owner().SetActive(!deactivateOnMarking);
}

}  // namespace rpg
