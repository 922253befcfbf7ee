#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The story's named event flags: which events are complete. Marking one makes the event objects
// of the scene check again; a save slot keeps the flags.
class EventManager : public Component {
  public:
    static inline Ref<EventManager> instance;

    std::vector<std::string> events;  // entry 0 is the placeholder
    std::vector<bool> completedEvents;

    void OnStart() override;

    int32_t GetEventNumber(const std::string& eventToFind) const;
    bool CheckIfComplete(const std::string& eventToCheck) const;
    void MarkEventComplete(const std::string& eventToMark);
    void MarkEventIncomplete(const std::string& eventToMark);
    void UpdateLocalEventObjects();
    // Every flag false: a game over or a quit forgets the story so far.
    void ClearCompletedEvents();
    void SaveEventData(int saveSlot);
    // Every flag from the slot, false where it has none; the objects of the scene that is
    // loading check on their own start.
    void LoadEventData(int saveSlot);

    static void Describe(ClassBuilder<EventManager>& c);

  private:
    void Mark(const std::string& eventToMark, bool complete);
};

}  // namespace rpg
