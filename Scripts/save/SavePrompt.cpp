/*
 * Describes the panel's marker component, which has no behaviour of its own.
 */
#include "Scripts/save/SavePrompt.h"

namespace rpg {

RPG_COMPONENT(SavePrompt);

void SavePrompt::Describe(ClassBuilder<SavePrompt>& c) {
    c.Field("currentSlotId", &SavePrompt::currentSlotId);
}

}  // namespace rpg
