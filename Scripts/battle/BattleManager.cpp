#include "Scripts/battle/BattleManager.h"

#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/TableEntry.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(BattleManager);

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
        .Field("usable", &BattleManager::usable);
    c.Operation("NextTurn", &BattleManager::NextTurn)
        .Operation("UpdateBattle", &BattleManager::UpdateBattle)
        .Operation("UpdateCharacterStatus", &BattleManager::UpdateCharacterStatus)
        .Operation("ResetBattleScene", &BattleManager::ResetBattleScene)
        .Operation("EnemyAttack", &BattleManager::EnemyAttack)
        .Operation("ShowPrompt", &BattleManager::ShowPrompt);
}

void BattleManager::OnStart() {
    instance = this;
    current = this;
    Owner().KeepAcrossScenes();
}

void BattleManager::Dress(const BattleLook& look) {
    battleBG = look.battleBG;
    battleMusicIntro = look.battleMusicIntro;
    battleMusic = look.battleMusic;
    victoryMusicIntro = look.victoryMusicIntro;
    victoryMusic = look.victoryMusic;
}

void BattleManager::SetReward(const BattleType& team) {
    rewardItems = team.rewardItems;
    rewardEquipItems = team.rewardEquipItems;
    rewardXP = team.rewardXP;
    rewardGold = team.rewardGold;
}

void BattleManager::ShowPrompt(const std::string& text) {
    BattleNotification* prompt = battlePrompts;
    if (!prompt) return;
    if (Text* line = prompt->notificationText) line->SetText(text);
    prompt->Activate();
}

BattleCharacter* BattleManager::Battler(int32_t index) const {
    return EntryOrNone(activeBattlers, index).Get();
}

BattleCharacter* BattleManager::CurrentBattler() const {
    return Battler(EntryOrNone(turnOrder, currentTurn));
}

void BattleManager::SetCommandButtonsInteractable(bool interactable) {
    commandsOpen = interactable;
    for (const Ref<Button>& button : {attackButton, skillButton, itemButton, retreatButton})
        SetInteractable(button, interactable);
}

void BattleManager::Focus(const Ref<Button>& button) {
    GameMenu* menu = GameMenu::instance;
    if (!menu || GameButtons::TouchControls()) return;
    menu->btn = button;
    menu->SelectFirstButton();
}

void BattleManager::SetTurnMarker(int32_t battler, bool shown) {
    SetShown(EntryOrNone(currentTurnIndicator, battler), shown);
}

void BattleManager::CreateNumber(const BattleCharacter& at, int32_t amount, bool critical) {
    const DamageNumber* number = theDamageNumber;
    if (!number) return;
    const SceneObject& place = at.Owner();
    SceneObject* made = Objects::Create(number->Owner(), place.Position(), place.Rotation());
    if (auto* shown = made->GetComponent<DamageNumber>()) shown->SetDamage(amount, critical);
}

void BattleManager::CreateEffect(const BattleSkill& skill, const BattleCharacter& at) {
    if (const SceneObject* effect = skill.effect)
        Objects::Create(*effect, at.Owner().Position(), at.Owner().Rotation());
}

BattleCharacter* BattleManager::ItemTarget(int index) {
    return Battler(index);
}

void BattleManager::ItemTakesEffect() {
    usable = true;
    UpdateCharacterStatus();
    UpdateBattle();
}

void BattleManager::ItemUsedUp() {
    SetShown(targetCharacterMenu, false);
    SetShown(itemMenu, false);
    SetShown(battleMenu, true);
}

}  // namespace rpg
