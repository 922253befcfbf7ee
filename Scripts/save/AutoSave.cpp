/*
 * Saves to slot 0 through the current Save when something enters the zone, choosing the slot
 * before SaveGame reads it, and can then remove the zone's object.
 */
#include "Scripts/save/AutoSave.h"

#include "Scripts/save/Save.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(AutoSave);

void AutoSave::Describe(ClassBuilder<AutoSave>& c) {
    c.Field("deactivateAfterSave", &AutoSave::deactivateAfterSave)
        .Field("saveCollider", &AutoSave::saveCollider);
}

void AutoSave::OnContactEnter(const Contact&) {
    Save* save = Save::instance;
    // Without a Save the zone is not used up, so a later contact can still save.
    if (!save || (deactivateAfterSave && saved)) return;
    save->currentSaveId = 0;
    save->SaveGame();
    if (!deactivateAfterSave) return;
    saved = true;
    Objects::Destroy(&Owner());
}

}  // namespace rpg
