/*
 * Passes contact enter and exit on to two hooks, each run only when the other object is tagged
 * "Player"; contacts with differently tagged objects run nothing.
 */
#include "Scripts/story/TriggerEnterEvent.h"

namespace rpg {

RPG_COMPONENT(TriggerEnterEvent);

void TriggerEnterEvent::Describe(ClassBuilder<TriggerEnterEvent>& c) {
    c.Field("onTriggerEnter", &TriggerEnterEvent::onTriggerEnter)
        .Field("onTriggerExit", &TriggerEnterEvent::onTriggerExit);
}

void TriggerEnterEvent::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() == "Player") onTriggerEnter.Invoke();
}

void TriggerEnterEvent::OnContactExit(const Contact& contact) {
    if (contact.OtherTag() == "Player") onTriggerExit.Invoke();
}

}  // namespace rpg
