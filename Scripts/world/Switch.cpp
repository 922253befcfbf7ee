#include "Scripts/world/Switch.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/world/Block.h"

namespace rpg {

RPG_COMPONENT(Switch);

void Switch::Describe(ClassBuilder<Switch>& c) {
    c.Field("targetObject", &Switch::targetObject)
        .Required()
        .Field("onEnter", &Switch::onEnter)
        .Field("onPressButton", &Switch::onPressButton);
}

// Crates press switches too, so that a puzzle can ask for a crate on each of them.
bool Switch::StandsOn(const Contact& contact) {
    return contact.OtherTag() == "Player" || contact.other.GetComponentInParent<Block>();
}

void Switch::OnContactEnter(const Contact& contact) {
    if (!StandsOn(contact)) return;
    canActivate = true;
    // Stepping away from a shop or an inn lets the starters talk again.
    if (DialogManager* dialog = DialogManager::instance) dialog->dontOpenDialogAgain = false;
}

void Switch::OnContactExit(const Contact& contact) {
    if (StandsOn(contact)) canActivate = false;
}

void Switch::OnUpdate() {
    if (GameButtons::ConfirmPressed() && canActivate) Activate();
    if (canActivate && onEnter) Activate();
}

void Switch::Activate() {
    SceneObject* target = targetObject;
    if (target && !target->ActiveSelf()) target->SetActive(true);
}

}  // namespace rpg
