/*
 * Gives the shared marking spot an event to mark. Physics contact is passed to Inside on each
 * step, MarkEvent lets scene data trigger Mark directly, and MarkFlag turns the result into a call
 * on the event manager.
 */
#include "Scripts/story/CompleteEvent.h"

#include "Scripts/story/EventManager.h"

namespace rpg {

RPG_COMPONENT(CompleteEvent);

void CompleteEvent::Describe(ClassBuilder<CompleteEvent>& c) {
    c.Field("eventToMark", &CompleteEvent::eventToMark);
    DescribeMarking(c);
    c.Field("eventCollider", &CompleteEvent::eventCollider);
    c.Operation("MarkEvent", &CompleteEvent::MarkEvent);
}

void CompleteEvent::OnContactStay(const Contact& contact) {
    Inside(contact);
}

void CompleteEvent::MarkEvent() {
    Mark();
}

void CompleteEvent::MarkFlag(bool complete) {
    EventManager* events = EventManager::instance;
    if (!events) return;
    if (complete)
        events->MarkEventComplete(eventToMark);
    else
        events->MarkEventIncomplete(eventToMark);
}

}  // namespace rpg
