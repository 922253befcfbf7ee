#pragma once

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace rpg {

// What the event and quest marking spots share: a trigger area that marks its flag complete (or
// incomplete, without markComplete) when the player walks in, walks out, or confirms while inside,
// and then stays on or switches itself off.
class MarkingSpot : public Component {
  public:
    bool markComplete = false;
    bool markOnButtonPress = false;
    bool markOnEnter = false;
    bool markOnExit = false;
    bool deactivateOnMarking = false;

    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;
    void OnUpdate() override;

  protected:
    // Marks the watched flag through its manager.
    virtual void MarkFlag(bool complete) = 0;
    // Whether this frame's confirm may not mark (the quest spot waits out battles and menus).
    virtual bool ButtonBlocked() const { return false; }
    // The player is inside: marks with markOnEnter, or lets the button mark.
    void Inside(const Contact& contact);
    void Mark();

    template <class T>
    static void DescribeMarking(ClassBuilder<T>& c) {
        c.template Field<bool>("markComplete", &T::markComplete)
            .template Field<bool>("markOnButtonPress", &T::markOnButtonPress)
            .template Field<bool>("markOnEnter", &T::markOnEnter)
            .template Field<bool>("markOnExit", &T::markOnExit)
            .template Field<bool>("deactivateOnMarking", &T::deactivateOnMarking);
    }

  private:
    bool canMark = false;  // the player is inside, so the button may mark
};

}  // namespace rpg
