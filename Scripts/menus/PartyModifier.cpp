/*
 * Applies one join or leave to one party member. ExecutePartyModification checks its settings,
 * searches the children of the GameManager's object for the CharacterStatus that points at the
 * wanted battler, and passes that record and its object to HandleJoin or HandleLeave. Party makes
 * the actual change to the roster; the code here adds the checks and the log lines.
 */
#include "Scripts/menus/PartyModifier.h"

#include "Scripts/state/GameManager.h"
#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(PartyModifier);

void PartyModifier::Describe(ClassBuilder<PartyModifier>& c) {
    c.Field("battleCharacter", &PartyModifier::battleCharacter)
        .Required()
        .Field("joinParty", &PartyModifier::joinParty)
        .Field("leaveParty", &PartyModifier::leaveParty);
    c.Operation("ExecutePartyModification", &PartyModifier::ExecutePartyModification);
}

void PartyModifier::ExecutePartyModification() {
    const BattleCharacter* wanted = battleCharacter;
    if (!wanted) {
        Log::Warning("[PartyModifier] No BattleCharacter assigned.", this);
        return;
    }
    GameManager* game = GameManager::instance;
    if (!game) {
        Log::Error("[PartyModifier] GameManager.instance is null.");
        return;
    }
    if (joinParty && leaveParty) {
        Log::Warning("[PartyModifier] Both joinParty and leaveParty are true. No change applied.",
                     this);
        return;
    }
    if (!joinParty && !leaveParty) {
        Log::Info("[PartyModifier] No action selected.", this);
        return;
    }
    // The first matching child ends the search, so a second record for the same battler would stay
    // untouched. The warning after the loop is reached only when no child matches.
    for (SceneObject* child : game->Owner().Children()) {
        auto* status = child->GetComponent<CharacterStatus>();
        if (!status || status->battleCharacter != wanted) continue;
        if (joinParty)
            HandleJoin(*status, *child);
        else
            HandleLeave(*status, *child);
        return;
    }
    Log::Warning("[PartyModifier] No CharacterStatus found for " + MemberName() + ".", this);
}

void PartyModifier::HandleJoin(CharacterStatus& status, SceneObject& child) {
    const GameManager* game = GameManager::instance;
    // A false result still means a change was made: as the message says, the member is marked as
    // in the party but not enabled.
    if (game && !Party::Join(status, child, game->Owner()))
        Log::Info("[PartyModifier] Party is full. " + MemberName() +
                      " marked activeInParty but not enabled.",
                  this);
}

void PartyModifier::HandleLeave(CharacterStatus& status, SceneObject& child) {
    // Leave returns the member that moved up, if there is one; Promoted stays silent on null.
    if (GameManager* game = GameManager::instance)
        Promoted(Party::Leave(status, child, game->Owner()));
}

int PartyModifier::CountActiveChildren(const SceneObject& parent) {
    return Party::CountActiveChildren(parent);
}

void PartyModifier::PromoteNextQueuedMember() {
    if (GameManager* game = GameManager::instance)
        Promoted(Party::PromoteNextQueuedMember(game->Owner()));
}

void PartyModifier::Promoted(const CharacterStatus* member) {
    if (!member) return;
    // The battler's object gives the name while the reference is set; otherwise the record's own
    // characterName is logged.
    const BattleCharacter* battler = member->battleCharacter;
    Log::Info("[PartyModifier] Promoted queued member " +
                  (battler ? battler->Owner().Name() : member->characterName) +
                  " into active party.",
              this);
}

std::string PartyModifier::MemberName() const {
    const BattleCharacter* battler = battleCharacter;
    return battler ? battler->Owner().Name() : "";
}

}  // namespace rpg
