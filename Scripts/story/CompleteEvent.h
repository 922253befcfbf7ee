#pragma once

#include <string>

#include "Scripts/story/MarkingSpot.h"
#include "platform/Object.h"
#include "platform/Physics.h"

namespace rpg {

// A spot that marks an event: with markOnEnter at every physics step while the player stands in
// it, with the confirm button whatever screen is open.
class CompleteEvent : public MarkingSpot {
  public:
    std::string eventToMark;
    Ref<BoxArea> eventCollider;  // the trigger area, for the editor's drawing

    void OnContactStay(const Contact& contact) override;
    void MarkEvent();

    static void Describe(ClassBuilder<CompleteEvent>& c);

  protected:
    void MarkFlag(bool complete) override;
};

}  // namespace rpg
