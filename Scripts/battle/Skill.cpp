/*
 * Exposes the held skill definition to reflection under one name.
 */
#include "Scripts/battle/Skill.h"

namespace rpg {

RPG_COMPONENT(Skill);

void Skill::Describe(ClassBuilder<Skill>& c) {
    c.Field("skill", &Skill::skill);
}

}  // namespace rpg
