/*
 * Registers a skill entry's fields and its Press operation by name, and forwards a click to the
 * list screen that holds the entry. The entry passes itself along, so the screen has the chosen
 * skill's data at hand.
 */
#include "Scripts/battle/SelectSkill.h"

#include "Scripts/common/Sound.h"
#include "Scripts/menus/ItemListScreen.h"

namespace rpg {

RPG_COMPONENT(SelectSkill);

void SelectSkill::Describe(ClassBuilder<SelectSkill>& c) {
    c.Field("usingChar", &SelectSkill::usingChar)
        .Field("skill", &SelectSkill::skill)
        .Field("skillPower", &SelectSkill::skillPower)
        .Field("description", &SelectSkill::description)
        .Field("skillCost", &SelectSkill::skillCost)
        .Field("usableInMenu", &SelectSkill::usableInMenu)
        .Field("healStatusEffects", &SelectSkill::healStatusEffects)
        .Field("revive", &SelectSkill::revive)
        .Field("nameText", &SelectSkill::nameText)
        .Field("costText", &SelectSkill::costText)
        .Field("descriptionText", &SelectSkill::descriptionText);
    c.Operation("Press", &SelectSkill::Press);
}

void SelectSkill::Press() {
    PlaySound(Sounds::Cursor);
    // Without an ItemListScreen the click is still heard, but goes no further.
    if (ItemListScreen* screen = ScreenOf(*this)) screen->SkillPressed(*this);
}

}  // namespace rpg
