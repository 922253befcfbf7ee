// BattleManager: setting up a battle, and the battle music.
#include <algorithm>

#include "Scripts/battle/BattleLog.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/TurnOrder.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/world/AudioManager.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Objects.h"

namespace rpg {

namespace {

// The party member's lasting values, as the battler starts with them.
void CopyInto(BattleCharacter& battler, const CharacterStatus& member) {
    // The numbers are copies, so a change to the battler's HP or SP during battle does not reach
    // the member by itself.
    battler.currentHp = member.currentHP;
    battler.maxHP = member.maxHP;
    battler.currentSP = member.currentSP;
    battler.maxSP = member.maxSP;
    battler.agility = member.agility;
    battler.strength = member.strength;
    battler.critical = member.critical;
    battler.defense = member.defence;
    battler.weaponStrength = member.offenseStrength;
    battler.armorStrength = member.defenseStrength;
    battler.poisoned = member.poisoned;
    battler.silenced = member.silenced;
    // The same skill definitions as the member's, not copies of them.
    battler.skills = member.skills;
}

// Copies the prefab's scene object at the slot's position and rotation and returns the battler on
// the copy; the prefab itself stays unchanged.
BattleCharacter* CreateAt(const BattleCharacter& original, SceneObject& slot) {
    SceneObject* made = Objects::Create(original.Owner(), slot.Position(), slot.Rotation(), &slot);
    return made->GetComponent<BattleCharacter>();
}

// The names of one side for the battle log: party true picks party members, false the enemies.
// Empty entries are skipped, and two names give "A, B".
std::string Names(const std::vector<Ref<BattleCharacter>>& battlers, bool party) {
    std::string names;
    for (const Ref<BattleCharacter>& battler : battlers)
        if (battler && battler->character == party)
            names += (names.empty() ? "" : ", ") + battler->characterName;
    return names;
}

}  // namespace

// Runs in two parts: the menu, focus and status panel are refreshed on every call, while the
// battle itself is built only if none is running.
void BattleManager::BattleStart(std::vector<std::string> enemiesToSpawn, bool setCannotFlee) {
    GameManager* game = GameManager::instance;
    // An open dialog keeps the command menu hidden for now.
    if (!game || !game->dialogActive) SetShown(battleMenu, true);
    for (const Ref<SceneObject>& marker : currentTurnIndicator)
        SetShown(marker, false);
    if (GameButtons::TouchControls()) {
        if (GameMenu* menu = GameMenu::instance) menu->ShowTouchControls(false);
        SetShown(touchBackButton, true);
    }
    Focus(attackButton);
    UpdateCharacterStatus();
    // Going on with a battle already running would add its battlers to activeBattlers a second
    // time.
    if (battleActive) return;

    noRetreat = setCannotFlee;
    battleActive = true;
    if (game) game->battleActive = true;
    // The new battle number stops a music sequence left from an earlier battle. The new turn
    // number makes StillTurn fail for steps of an earlier battle, even though battleActive is true
    // again.
    ++battle;
    ++turn;
    // The battle screen covers whatever the camera shows.
    if (const Camera* camera = Camera::Main()) {
        // Only x and y follow the camera; the battle screen keeps its own z.
        Vec3 view = camera->Owner().Position();
        Owner().SetPosition({view.x, view.y, Owner().Position().z});
    }
    if (SpriteRenderer* background = spriteRenderer) background->SetSprite(battleBG);
    SetShown(battleScene, true);
    // Started after battleActive and the battle number are set, because the sequence tests both
    // before it does anything.
    StartSequence(BattleMusicCo(battle));

    // Adds active members in roster order and skips those already listed, so a member still in
    // playerStats is not entered twice.
    if (game)
        for (const Ref<CharacterStatus>& member : game->characterStatus)
            if (member && member->Owner().ActiveSelf() &&
                std::find(playerStats.begin(), playerStats.end(), member) == playerStats.end())
                playerStats.push_back(member);
    for (size_t j = 0; j < playerStats.size(); ++j) {
        const CharacterStatus* member = playerStats[j];
        SceneObject* slot = EntryOrNone(characterPositions, int(j));
        bool made = false;
        // Prefab k and roster record k belong together, while j picks the slot. If the second
        // member in playerStats (j = 1) is third in the roster, the match comes at k = 2: prefab 2
        // is created at position 1 with the values of record 2.
        for (size_t k = 0; member && slot && game && k < characterPrefabs.size(); ++k) {
            const BattleCharacter* original = characterPrefabs[k];
            const CharacterStatus* record = EntryOrNone(game->characterStatus, int(k));
            if (!original || !record || original->characterName != member->characterName) continue;
            BattleCharacter* battler = CreateAt(*original, *slot);
            CopyInto(*battler, *record);
            activeBattlers.push_back(battler);
            made = true;
        }
        if (!made && member)
            Log::Error("[BattleManager] " + member->characterName +
                           " takes no part: characterPrefabs has no battler of that name, or "
                           "characterPositions has no slot " +
                           std::to_string(j),
                       this);
    }
    // The place in the list is the slot number, so an empty name leaves a gap on screen but none
    // in activeBattlers: "A", "", "B" fills slots 0 and 2, and the two enemies follow each other
    // directly after the party.
    for (size_t j = 0; j < enemiesToSpawn.size(); ++j) {
        const std::string& name = enemiesToSpawn[j];
        if (name.empty()) continue;
        SceneObject* slot = EntryOrNone(enemyPositions, int(j));
        if (!slot) {
            Log::Error("[BattleManager] " + name + " has no slot: enemyPositions has " +
                           std::to_string(enemyPositions.size()) + " entries",
                       this);
            continue;
        }
        for (const Ref<BattleCharacter>& original : enemyPrefabs)
            if (original && original->characterName == name)
                activeBattlers.push_back(CreateAt(*original, *slot));
    }

    waitForTurn = true;
    // One entry per battler, in the same order, so the indexes in turnOrder fit activeBattlers. An
    // empty battler counts as agility 0 rather than being left out, which would shift the ones
    // after it.
    std::vector<int32_t> agilities;
    for (const Ref<BattleCharacter>& battler : activeBattlers)
        agilities.push_back(battler ? battler->agility : 0);
    turnOrder = TurnOrder(agilities);
    currentTurn = 0;
    const BattleCharacter* first = CurrentBattler();
    // The buttons stay off when an enemy acts first or when there is no current battler.
    SetCommandButtonsInteractable(first && first->character);
    // The refresh at the top ran before the battlers existed; this one shows them.
    UpdateCharacterStatus();
    if (BattleLog::On()) {
        std::string order;
        for (int32_t index : turnOrder)
            order += (order.empty() ? "" : ", ") + Battler(index)->characterName;
        BattleLog::Write("Battle starts: " + Names(activeBattlers, true) + " against " +
                         Names(activeBattlers, false) + "; turn order " + order);
    }
}

// Checks once per frame whether the intro still plays and then switches to the battle music. It
// gives up without switching if the battle ends or another one starts first.
Sequence BattleManager::BattleMusicCo(uint64_t ofBattle) {
    while (battleActive && battle == ofBattle) {
        AudioManager* audio = AudioManager::instance;
        if (!audio) co_return;
        if (!audio->IsPlaying(battleMusicIntro)) {
            audio->PlayBGM(battleMusic);
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace rpg
