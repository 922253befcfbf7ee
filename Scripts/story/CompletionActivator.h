#pragma once

#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"

namespace rpg {

// What the event and quest objects share: each check finds whether what they watch is complete
// and, if it is, switches objectToActivate on (activeIfComplete) or off and runs onActivate, at
// once or waitTime seconds later. Incomplete again, nothing is switched back. The first check
// runs when the object starts, before its first frame.
class CompletionActivator : public Component {
  public:
    Ref<SceneObject> objectToActivate;
    bool activeIfComplete = false;
    bool waitBeforeActivate = false;
    float waitTime = 0;  // seconds
    Hook onActivate;

    void OnStart() override;
    void CheckCompletion();

  protected:
    virtual bool IsComplete() const = 0;

    // The shared fields, after the class's own watched name.
    template <class T>
    static void DescribeSwitch(ClassBuilder<T>& c) {
        c.template Field<Ref<SceneObject>>("objectToActivate", &T::objectToActivate)
            .template Field<bool>("activeIfComplete", &T::activeIfComplete)
            .template Field<bool>("waitBeforeActivate", &T::waitBeforeActivate)
            .template Field<float>("waitTime", &T::waitTime)
            .template Field<Hook>("onActivate", &T::onActivate);
        c.Operation("CheckCompletion", &T::CheckCompletion);
    }

  private:
    void Switch();
    Sequence SwitchLater(float seconds);
};

}  // namespace rpg
