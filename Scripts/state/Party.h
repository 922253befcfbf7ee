#pragma once

#include <vector>

#include "Scripts/state/CharacterStatus.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"

namespace rpg {

// Who is in the party. The members are the children of the game state's object. A member is in
// the party while its activeInParty mark is set; the members whose objects are active are the
// active party (at most three), the marked ones whose objects are inactive wait in reserve, and
// an unmarked member is outside the party and never active. Every join and leave, by a dialog or
// by an event, goes through Join and Leave; the party window only exchanges places.
namespace Party {

constexpr int MaxActivePartyMembers = 3;

// The direct children of `parent` whose own active flag is set, members or not.
int CountActiveChildren(const SceneObject& parent);

// Marks the member and activates its object while fewer than three children of the roster are
// active; a member already active keeps its place. False when it waits in reserve.
bool Join(CharacterStatus& status, SceneObject& child, const SceneObject& roster);

// Clears the mark and deactivates the object. When an active member leaves a full active party
// the first queued member in child order moves up: that member, or nullptr.
CharacterStatus* Leave(CharacterStatus& status, SceneObject& child, SceneObject& roster);

// Activates the first child whose member is marked and inactive: that member, or nullptr.
CharacterStatus* PromoteNextQueuedMember(SceneObject& roster);

// The roster entry that party slot `slot` shows: slots 1 to 3 are the active members in roster
// order, slot 4 and up the inactive ones in roster order (the menu shows the marked ones); -1
// when the slot shows nobody.
int RosterIndexOfSlot(const std::vector<Ref<CharacterStatus>>& roster, int slot);

}  // namespace Party

}  // namespace rpg
