/*
 * Keeps one completed flag per story event, in a list that runs parallel to the event names.
 * Callers pass a name; it is turned into a number through NamedFlags, and the flag at that number
 * is read or written. Marking ends with a recheck of the scene's event activators, which read the
 * flags back through the published instance; clearing and loading change the flags alone.
 */
#include "Scripts/story/EventManager.h"

#include "Scripts/save/MarkerSlot.h"
#include "Scripts/save/SaveKeys.h"
#include "Scripts/story/EventObjectActivator.h"
#include "Scripts/story/NamedFlags.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(EventManager);

void EventManager::Describe(ClassBuilder<EventManager>& c) {
    c.Field("events", &EventManager::events)
        .Field("completedEvents", &EventManager::completedEvents);
    c.Operation("MarkEventComplete", &EventManager::MarkEventComplete)
        .Operation("MarkEventIncomplete", &EventManager::MarkEventIncomplete)
        .Operation("UpdateLocalEventObjects", &EventManager::UpdateLocalEventObjects)
        .Operation("ClearCompletedEvents", &EventManager::ClearCompletedEvents)
        .Operation("SaveEventData", &EventManager::SaveEventData)
        .Operation("LoadEventData", &EventManager::LoadEventData);
}

void EventManager::OnStart() {
    instance = this;
    // Replaces whatever the list held, so a slot must be loaded after this has run or its flags
    // are lost.
    completedEvents.assign(events.size(), false);
}

int32_t EventManager::GetEventNumber(const std::string& eventToFind) const {
    return NamedFlags::Number(events, eventToFind, "Event");
}

bool EventManager::CheckIfComplete(const std::string& eventToCheck) const {
    return NamedFlags::IsSet(completedEvents, GetEventNumber(eventToCheck));
}

void EventManager::MarkEventComplete(const std::string& eventToMark) {
    Mark(eventToMark, true);
}

void EventManager::MarkEventIncomplete(const std::string& eventToMark) {
    Mark(eventToMark, false);
}

void EventManager::Mark(const std::string& eventToMark, bool complete) {
    // An unknown name resolves to 0, so the write lands on the placeholder, which IsSet never
    // reports.
    NamedFlags::Set(completedEvents, GetEventNumber(eventToMark), complete);
    // Must follow the write, because the activators read the flag back through CheckIfComplete.
    UpdateLocalEventObjects();
}

void EventManager::UpdateLocalEventObjects() {
    for (EventObjectActivator* activator : Objects::FindAll<EventObjectActivator>())
        activator->CheckCompletion();
}

void EventManager::ClearCompletedEvents() {
    // The length stays as it is and no activator is rechecked here.
    completedEvents.assign(completedEvents.size(), false);
}

void EventManager::SaveEventData(int saveSlot) {
    MarkerSlot::Save(saveSlot, SaveKeys::eventMarker, events, completedEvents);
}

void EventManager::LoadEventData(int saveSlot) {
    MarkerSlot::Load(saveSlot, SaveKeys::eventMarker, events, completedEvents);
}

}  // namespace rpg
