/*
 * Invokes the onEnter and onExit hooks as contacts begin and end, for any other object when `tag`
 * is empty, otherwise only for those that match it.
 */
#include "platform/ContactHooks.h"

#include "platform/SceneObject.h"

namespace rpg {

RPG_COMPONENT(ContactHooks);

void ContactHooks::Describe(ClassBuilder<ContactHooks>& c) {
    c.Field("tag", &ContactHooks::tag)
        .Field("onEnter", &ContactHooks::onEnter)
        .Field("onExit", &ContactHooks::onExit);
}

void ContactHooks::OnContactEnter(const Contact& contact) {
    if (tag.empty() || contact.other.CompareTag(tag)) onEnter.Invoke();
}

void ContactHooks::OnContactExit(const Contact& contact) {
    if (tag.empty() || contact.other.CompareTag(tag)) onExit.Invoke();
}

}  // namespace rpg
