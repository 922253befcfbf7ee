#pragma once

#include <string>

#include "Scripts/battle/BattleCharacter.h"
#include "Scripts/state/CharacterStatus.h"
#include "Scripts/state/Party.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// Placed in the world and run by an event bound in the scene: the member whose record points
// at battleCharacter joins the party (active while there is room, in reserve otherwise) or
// leaves it (and the first member in reserve moves up into a full party's place).
class PartyModifier : public Component {
  public:
    static constexpr int MaxActivePartyMembers = Party::MaxActivePartyMembers;

    Ref<BattleCharacter> battleCharacter;  // names the member
    bool joinParty = false;                // exactly one of the two
    bool leaveParty = false;

    void ExecutePartyModification();
    void HandleJoin(CharacterStatus& status, SceneObject& child);
    void HandleLeave(CharacterStatus& status, SceneObject& child);
    static int CountActiveChildren(const SceneObject& parent);
    void PromoteNextQueuedMember();

    static void Describe(ClassBuilder<PartyModifier>& c);

  private:
    std::string MemberName() const;
    void Promoted(const CharacterStatus* member);
};

}  // namespace rpg
