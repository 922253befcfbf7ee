/*
 * Registers the component with an empty description: no fields and no operations.
 */
#include "Scripts/world/BackToHome.h"

namespace rpg {

RPG_COMPONENT(BackToHome);

void BackToHome::Describe(ClassBuilder<BackToHome>&) {}

}  // namespace rpg
