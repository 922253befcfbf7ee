// BattleManager: the per-frame loop, passing the turn, and finding the battle's outcome.
#include "Scripts/battle/BattleManager.h"

#include "Scripts/battle/BattleLog.h"
#include "Scripts/common/Shown.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Objects.h"

namespace rpg {

void BattleManager::OnUpdate() {
    HandleCancel();
    if (!battleActive || !waitForTurn) return;
    BattleCharacter* current = CurrentBattler();
    if (!current) return;
    if (const SceneObject* marker = characterTurnIndicator)
        Objects::Create(*marker, current->Owner().Position(), current->Owner().Rotation());
    // While the player is choosing an enemy, the turn marker is left as it is.
    if (IsShown(targetEnemyMenu)) return;
    if (current->character)
        SetTurnMarker(turnOrder[size_t(currentTurn)], !IsShown(targetCharacterMenu));
    else
        StartSequence(EnemyTurnCo(turn));
}

void BattleManager::NextTurn() {
    const GameManager* game = GameManager::instance;
    // During a dialog the call is dropped and not queued, so the turn stays where it is until
    // NextTurn is called again.
    if (!battleActive || (game && game->dialogActive)) return;
    ReopenCommands();
    // Must come before the increment, since the marker is found through the current entry.
    SetTurnMarker(EntryOrNone(turnOrder, currentTurn), false);
    ++currentTurn;
    // Wraps to the start of the round: with 4 entries, 3 becomes 4 and then 0.
    if (size_t(currentTurn) >= turnOrder.size()) currentTurn = 0;
    waitForTurn = true;
    // May step past fallen battlers, so currentTurn is settled only after this call, and BeginTurn
    // has to follow it.
    UpdateBattle();
    UpdateCharacterStatus();
    // A battle this turn ended gives nobody a new turn.
    if (battleActive) BeginTurn();
}

// Opens the commands for whoever comes next; BeginTurn closes them again if that is an enemy.
void BattleManager::ReopenCommands() {
    SetShown(skillMenu, false);
    SetShown(targetCharacterMenu, false);
    SetCommandButtonsInteractable(true);
    SetShown(battleMenu, true);
    Focus(attackButton);
}

void BattleManager::BeginTurn() {
    // A new number for each turn lets a sequence that was waiting notice that its turn is over.
    ++turn;
    waitForTurn = true;
    BattleCharacter* current = CurrentBattler();
    if (!current) return;
    if (!current->character) SetCommandButtonsInteractable(false);
    current->UpdateSilenceDuration();
    if (current->poisoned) StartSequence(PoisonCo(turn));
}

void BattleManager::UpdateBattle() {
    bool partyStands = false, enemyStands = false;
    for (const Ref<BattleCharacter>& entry : activeBattlers) {
        BattleCharacter* battler = entry;
        if (!battler) continue;
        // Damage may have left HP negative; from here on, 0 means fallen.
        if (battler->currentHp < 0) battler->currentHp = 0;
        Animator* anim = battler->anim;
        if (battler->currentHp > 0) {
            (battler->character ? partyStands : enemyStands) = true;
            if (anim) anim->SetTrigger("Battle_idle");
            if (SpriteRenderer* sprite = battler->spriteRenderer; sprite && battler->character)
                sprite->SetSprite(battler->aliveSprite);
        } else if (battler->character) {
            if (anim) anim->SetTrigger("Defeated");
            // Clears the ailments of a fallen party member, so the end of the battle does not
            // carry them into the party record.
            battler->poisoned = battler->silenced = false;
        } else {
            battler->EnemyFade();
        }
    }
    // Decided once: the end of the battle clears battleActive before it waits.
    if (!battleActive) return;
    if (!enemyStands || !partyStands) {
        // If both sides are down at once, the missing enemies decide and the battle counts as won.
        bool won = !enemyStands || unbeatable;
        if (BattleLog::On())
            BattleLog::Write(!enemyStands ? "Victory"
                             : unbeatable ? "The party fell, but this battle cannot be lost"
                                          : "The party fell: game over");
        StartSequence(won ? EndOfBattleCo() : GameOverCo());
        return;
    }
    // Moves to the first standing battler, starting with the current one: with 4 entries, current
    // 3 fallen and 0 standing, currentTurn becomes 0. The count limits it to one round, so it ends
    // even if no entry can act.
    for (size_t skipped = 0; skipped < turnOrder.size(); ++skipped) {
        const BattleCharacter* current = CurrentBattler();
        if (current && current->currentHp > 0) break;
        ++currentTurn;
        if (size_t(currentTurn) >= turnOrder.size()) currentTurn = 0;
    }
}

}  // namespace rpg
