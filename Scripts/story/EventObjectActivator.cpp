/*
 * Answers the base class's completion question from the event manager's flags. With no manager, or
 * with a name it does not list, the event counts as not complete.
 */
#include "Scripts/story/EventObjectActivator.h"

#include "Scripts/story/EventManager.h"

namespace rpg {

RPG_COMPONENT(EventObjectActivator);

void EventObjectActivator::Describe(ClassBuilder<EventObjectActivator>& c) {
    c.Field("eventToCheck", &EventObjectActivator::eventToCheck);
    DescribeSwitch(c);
}

bool EventObjectActivator::IsComplete() const {
    const EventManager* events = EventManager::instance;
    return events && events->CheckIfComplete(eventToCheck);
}

}  // namespace rpg
