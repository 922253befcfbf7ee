#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"

namespace rpg {

// A zone that saves the auto-save slot 0 when anything moves into it; with deactivateAfterSave
// only once per visit of its scene.
class AutoSave : public Component {
  public:
    bool deactivateAfterSave = false;
    Ref<BoxArea> saveCollider;  // its area, also drawn in the editor

    void OnContactEnter(const Contact& contact) override;

    static void Describe(ClassBuilder<AutoSave>& c);

  private:
    bool saved = false;  // bodies entering in the frame of the save find the zone already used
};

}  // namespace rpg
