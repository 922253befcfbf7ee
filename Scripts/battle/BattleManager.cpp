/*
 * Binds the battle's fields and operations by name and supplies the helpers its menus, turns and
 * endings share. The current battler is found in two steps: currentTurn picks an entry of
 * turnOrder, and that entry is an index into activeBattlers. Either list can be empty between
 * battles, so callers test the result for null. Dress and SetReward store what a battle will need
 * later, the victory tracks and the payout among them. An item works through ItemTarget,
 * ItemTakesEffect and ItemUsedUp, in that order.
 */
#include "Scripts/battle/BattleManager.h"

#include "Scripts/battle/BattleTargetButton.h"
#include "Scripts/battle/SelectSkill.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/ItemButton.h"
#include "Scripts/menus/ReadHilightedButton.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(BattleManager);

// Each string is paired with its member by hand and does not follow a rename. Spellings such as
// hilightedBattleItem and CharacterSlot are the same on both sides, so a correction on one side
// only would split the pair.
void BattleManager::Describe(ClassBuilder<BattleManager>& c) {
    c.Field("turnOrder", &BattleManager::turnOrder)
        .Field("currentTurn", &BattleManager::currentTurn)
        .Field("waitForTurn", &BattleManager::waitForTurn)
        .Field("activeBattlers", &BattleManager::activeBattlers)
        .Field("playerStats", &BattleManager::playerStats)
        .Field("battleActive", &BattleManager::battleActive)
        .Field("spriteRenderer", &BattleManager::spriteRenderer)
        .Field("battleBG", &BattleManager::battleBG)
        .Field("battleScene", &BattleManager::battleScene)
        .Field("battlePrompts", &BattleManager::battlePrompts)
        .Field("battleMenu", &BattleManager::battleMenu)
        .Field("statusMenu", &BattleManager::statusMenu)
        .Field("targetCharacterMenu", &BattleManager::targetCharacterMenu)
        .Field("targetEnemyMenu", &BattleManager::targetEnemyMenu)
        .Field("skillMenu", &BattleManager::skillMenu)
        .Field("itemMenu", &BattleManager::itemMenu)
        .Field("CharacterSlot", &BattleManager::CharacterSlot)
        .Field("currentTurnIndicator", &BattleManager::currentTurnIndicator)
        .Field("portrait", &BattleManager::portrait)
        .Field("characterName", &BattleManager::characterName)
        .Field("characterHP", &BattleManager::characterHP)
        .Field("HPSlider", &BattleManager::HPSlider)
        .Field("characterSP", &BattleManager::characterSP)
        .Field("SPSlider", &BattleManager::SPSlider)
        .Field("characterLevel", &BattleManager::characterLevel)
        .Field("poison", &BattleManager::poison)
        .Field("silence", &BattleManager::silence)
        .Field("strUp", &BattleManager::strUp)
        .Field("strDwn", &BattleManager::strDwn)
        .Field("defUp", &BattleManager::defUp)
        .Field("defDwn", &BattleManager::defDwn)
        .Field("touchBackButton", &BattleManager::touchBackButton)
        .Field("characterPositions", &BattleManager::characterPositions)
        .Field("enemyPositions", &BattleManager::enemyPositions)
        .Field("characterPrefabs", &BattleManager::characterPrefabs)
        .Field("enemyPrefabs", &BattleManager::enemyPrefabs)
        .Field("characterTurnIndicator", &BattleManager::characterTurnIndicator)
        .Field("theDamageNumber", &BattleManager::theDamageNumber)
        .Field("skillList", &BattleManager::skillList)
        .Field("battleMusicIntro", &BattleManager::battleMusicIntro)
        .Field("battleMusic", &BattleManager::battleMusic)
        .Field("victoryMusicIntro", &BattleManager::victoryMusicIntro)
        .Field("victoryMusic", &BattleManager::victoryMusic)
        .Field("retreatRate", &BattleManager::retreatRate)
        .Field("retreating", &BattleManager::retreating)
        .Field("noRetreat", &BattleManager::noRetreat)
        .Field("unbeatable", &BattleManager::unbeatable)
        .Field("gameOverScene", &BattleManager::gameOverScene)
        .Field("rewardXP", &BattleManager::rewardXP)
        .Field("rewardGold", &BattleManager::rewardGold)
        .Field("rewardItems", &BattleManager::rewardItems)
        .Field("rewardEquipItems", &BattleManager::rewardEquipItems)
        .Field("attackButton", &BattleManager::attackButton)
        .Field("skillButton", &BattleManager::skillButton)
        .Field("itemButton", &BattleManager::itemButton)
        .Field("retreatButton", &BattleManager::retreatButton)
        .Field("skillButton0", &BattleManager::skillButton0)
        .Field("itemButton0", &BattleManager::itemButton0)
        .Field("targetCharacterButton1", &BattleManager::targetCharacterButton1)
        .Field("useItemButton", &BattleManager::useItemButton)
        .Field("targetEnemyButtons", &BattleManager::targetEnemyButtons)
        .Field("targetEnemyMenuButton0", &BattleManager::targetEnemyMenuButton0)
        .Field("targetEnemyMenuButton1", &BattleManager::targetEnemyMenuButton1)
        .Field("targetEnemyMenuButton2", &BattleManager::targetEnemyMenuButton2)
        .Field("targetEnemyMenuButton3", &BattleManager::targetEnemyMenuButton3)
        .Field("targetEnemyMenuButton4", &BattleManager::targetEnemyMenuButton4)
        .Field("targetEnemyMenuButton5", &BattleManager::targetEnemyMenuButton5)
        .Field("objTargetMenuButton0", &BattleManager::objTargetMenuButton0)
        .Field("objTargetMenuButton1", &BattleManager::objTargetMenuButton1)
        .Field("objTargetMenuButton2", &BattleManager::objTargetMenuButton2)
        .Field("objTargetMenuButton3", &BattleManager::objTargetMenuButton3)
        .Field("objTargetMenuButton4", &BattleManager::objTargetMenuButton4)
        .Field("objTargetMenuButton5", &BattleManager::objTargetMenuButton5)
        .Field("skillButtons", &BattleManager::skillButtons)
        .Field("skillButtonsB", &BattleManager::skillButtonsB)
        .Field("skillDescriptionText", &BattleManager::skillDescriptionText)
        .Field("itemButtons", &BattleManager::itemButtons)
        .Field("itemButtonsB", &BattleManager::itemButtonsB)
        .Field("hilightedBattleItem", &BattleManager::hilightedBattleItem)
        .Field("itemSprite", &BattleManager::itemSprite)
        .Field("battleUseButtonText", &BattleManager::battleUseButtonText)
        .Field("battleItemName", &BattleManager::battleItemName)
        .Field("battleItemDescription", &BattleManager::battleItemDescription)
        .Field("targetCharacterName", &BattleManager::targetCharacterName)
        .Field("customNav", &BattleManager::customNav)
        .Field("buttonValue", &BattleManager::buttonValue)
        .Field("skillCost", &BattleManager::skillCost)
        .Field("activeItem", &BattleManager::activeItem)
        .Field("usable", &BattleManager::usable)
        .Field("selectCharForItem", &BattleManager::selectCharForItem)
        .Field("selectedSkill", &BattleManager::selectedSkill)
        .Field("selectedSkillCost", &BattleManager::selectedSkillCost)
        .Field("selectedSkillPower", &BattleManager::selectedSkillPower)
        .Field("healStatusEffect", &BattleManager::healStatusEffect)
        .Field("revive", &BattleManager::revive);
    // These names are how the operations can be reached from outside the C++ code, so they need
    // the same care as the field names. IndexInto stands directly after PlayButtonSound because it
    // describes that operation; keep the two together when adding entries.
    c.Operation("NextTurn", &BattleManager::NextTurn)
        .Operation("UpdateBattle", &BattleManager::UpdateBattle)
        .Operation("UpdateCharacterStatus", &BattleManager::UpdateCharacterStatus)
        .Operation("ResetBattleScene", &BattleManager::ResetBattleScene)
        .Operation("EnemyAttack", &BattleManager::EnemyAttack)
        .Operation("ShowPrompt", &BattleManager::ShowPrompt)
        .Operation("OpenTargetEnemyMenu", &BattleManager::OpenTargetEnemyMenu)
        .Operation("OpenSkillMenu", &BattleManager::OpenSkillMenu)
        .Operation("ShowItems", &BattleManager::ShowItems)
        .Operation("Retreat", &BattleManager::Retreat)
        .Operation("SelectBattleItem", &BattleManager::SelectBattleItem)
        .Operation("OpenItemCharChoice", &BattleManager::OpenItemCharChoice)
        .Operation("CloseItemCharChoice", &BattleManager::CloseItemCharChoice)
        .Operation("PlayButtonSound", &BattleManager::PlayButtonSound)
        .IndexInto("sound effect")
        .Operation("UseItem", &BattleManager::UseItem);
}

void BattleManager::OnStart() {
    // Both pointers lead to this object: instance for code that knows the battle manager, current
    // for items, which see just the BattleItemHost side. They are plain assignments, so a manager
    // that starts later takes both over.
    instance = this;
    current = this;
    // The manager outlives the map it started in, so its fields keep their values from one battle
    // to the next unless they are reset.
    Owner().KeepAcrossScenes();
}

// Only stores the look; it neither draws the background nor starts any music. The victory tracks
// are read when the battle ends, so calling this during a battle would change the music of its
// victory.
void BattleManager::Dress(const BattleLook& look) {
    battleBG = look.battleBG;
    battleMusicIntro = look.battleMusicIntro;
    battleMusic = look.battleMusic;
    victoryMusicIntro = look.victoryMusicIntro;
    victoryMusic = look.victoryMusic;
}

// Replaces the whole reward and does not add to the previous one, so a battle cannot pay out what
// an earlier one left here. The values wait until OpenRewardScreen hands them over.
void BattleManager::SetReward(const BattleType& team) {
    rewardItems = team.rewardItems;
    rewardEquipItems = team.rewardEquipItems;
    rewardXP = team.rewardXP;
    rewardGold = team.rewardGold;
}

void BattleManager::ShowPrompt(const std::string& text) {
    BattleNotification* prompt = battlePrompts;
    if (!prompt) return;
    // The text is set before the prompt is activated, so it does not appear with the previous
    // message. All prompts share this one line, and a second call replaces the first.
    if (Text* line = prompt->notificationText) line->SetText(text);
    prompt->Activate();
}

void BattleManager::ShowMenusAfterPrompt() {
    // The status panel comes back in any case, but the command menu only if no list is open. With
    // the skill list showing, for example, the loop returns and battleMenu stays as it was.
    SetShown(statusMenu, true);
    for (const Ref<SceneObject>& list : {skillMenu, itemMenu, targetEnemyMenu, targetCharacterMenu})
        if (IsShown(list)) return;
    SetShown(battleMenu, true);
}

BattleCharacter* BattleManager::Battler(int32_t index) const {
    // Yields null when the index leads to no battler, which callers have to check before use.
    return EntryOrNone(activeBattlers, index).Get();
}

BattleCharacter* BattleManager::CurrentBattler() const {
    // With turnOrder {2, 0, 1} and currentTurn 1, the entry is 0 and the result is the first
    // battler in activeBattlers. The turn order can therefore differ from the order of the
    // battlers on the field.
    return Battler(EntryOrNone(turnOrder, currentTurn));
}

// The flag and the four buttons change together. Switching a button on its own would leave
// commandsOpen out of step with what the player can press.
void BattleManager::SetCommandButtonsInteractable(bool interactable) {
    commandsOpen = interactable;
    for (const Ref<Button>& button : {attackButton, skillButton, itemButton, retreatButton})
        SetInteractable(button, interactable);
}

void BattleManager::Focus(const Ref<Button>& button) {
    // The selection belongs to GameMenu, so without one the call has no effect and the battle goes
    // on.
    if (GameMenu* menu = GameMenu::instance) menu->Focus(button);
}

// CloseBattle uses this after hiding the scene, so the selection does not rest on a button that is
// no longer visible.
void BattleManager::ClearFocus() {
    if (GameMenu* menu = GameMenu::instance) menu->ClearSelection();
}

// Takes a battler's index, not a position in turnOrder; callers pass the turnOrder entry.
void BattleManager::SetTurnMarker(int32_t battler, bool shown) {
    SetShown(EntryOrNone(currentTurnIndicator, battler), shown);
}

void BattleManager::CreateNumber(const BattleCharacter& at, int32_t amount, bool critical) {
    const DamageNumber* number = theDamageNumber;
    // Without a template no number appears, but the damage itself is not affected.
    if (!number) return;
    const SceneObject& place = at.Owner();
    // DamageNumber is a component, so its owning object is what gets copied, at the battler's
    // place.
    SceneObject* made = Objects::Create(number->Owner(), place.Position(), place.Rotation());
    // The amount goes to the component on the new copy; setting it on number would change the
    // template for later hits.
    if (auto* shown = made->GetComponent<DamageNumber>()) shown->SetDamage(amount, critical);
}

// A skill without an effect object shows nothing. The new object is not kept here, so it has to
// remove itself, as one carrying AttackEffect does after its effectLength.
void BattleManager::CreateEffect(const BattleSkill& skill, const BattleCharacter& at) {
    if (const SceneObject* effect = skill.effect)
        Objects::Create(*effect, at.Owner().Position(), at.Owner().Rotation());
}

BattleCharacter* BattleManager::ItemTarget(int index) {
    // The index counts activeBattlers, the same numbering that turnOrder uses.
    return Battler(index);
}

void BattleManager::ItemTakesEffect() {
    usable = true;
    UpdateCharacterStatus();
    // More than a redraw: it can step currentTurn past a fallen battler or start the end of the
    // battle. HP that the item changes afterwards is not covered by this pass.
    UpdateBattle();
}

void BattleManager::ItemUsedUp() {
    // Closes from the inside out, the target choice before the item list, and brings the command
    // menu back last so that it does not share the screen with either.
    CloseItemCharChoice();
    SetShown(itemMenu, false);
    SetShown(battleMenu, true);
}

}  // namespace rpg
