/*
 * Moves members between the active party, the reserve and the outside by keeping the activeInParty
 * mark and the object's active flag in step. Leave passes a freed place on to
 * PromoteNextQueuedMember.
 */
#include "Scripts/state/Party.h"

namespace rpg::Party {

int CountActiveChildren(const SceneObject& parent) {
    int count = 0;
    for (const SceneObject* child : parent.Children())
        if (child->ActiveSelf()) ++count;
    return count;
}

bool Join(CharacterStatus& status, SceneObject& child, const SceneObject& roster) {
    status.activeInParty = true;
    // Counted as one of the active ones, a member who is already there would push itself out.
    bool joins = child.ActiveSelf() || CountActiveChildren(roster) < MaxActivePartyMembers;
    child.SetActive(joins);
    return joins;
}

CharacterStatus* Leave(CharacterStatus& status, SceneObject& child, SceneObject& roster) {
    // Must be counted before the deactivation below: afterwards a full party would count two, and
    // nobody would move up.
    int active = CountActiveChildren(roster);
    bool wasActive = child.ActiveSelf();
    // Cleared before the promotion, which would otherwise find the leaver marked and inactive and
    // could bring it straight back.
    status.activeInParty = false;
    child.SetActive(false);
    if (active != MaxActivePartyMembers || !wasActive) return nullptr;
    return PromoteNextQueuedMember(roster);
}

CharacterStatus* PromoteNextQueuedMember(SceneObject& roster) {
    for (SceneObject* child : roster.Children()) {
        auto* status = child->GetComponent<CharacterStatus>();
        if (!status || !status->activeInParty || child->ActiveSelf()) continue;
        child->SetActive(true);
        return status;
    }
    return nullptr;
}

int RosterIndexOfSlot(const std::vector<Ref<CharacterStatus>>& roster, int slot) {
    if (slot < 1) return -1;
    bool active = slot <= MaxActivePartyMembers;
    // Slot 5 gives 5 - 3 - 1 = 1, so the search passes one inactive member and returns the second.
    int wanted = active ? slot - 1 : slot - MaxActivePartyMembers - 1;
    for (size_t i = 0; i < roster.size(); ++i) {
        const CharacterStatus* member = roster[i];
        if (!member || member->Owner().ActiveSelf() != active) continue;
        if (wanted-- == 0) return int(i);
    }
    return -1;
}

}  // namespace rpg::Party
