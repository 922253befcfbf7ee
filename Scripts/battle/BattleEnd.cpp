// BattleManager: the end of a battle (victory, an unbeatable loss, retreat) and game over.
#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/StoryMarks.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/CameraController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Objects.h"

namespace rpg {

namespace {

void Fade(bool toBlack) {
    if (ScreenFade* fade = ScreenFade::instance)
        toBlack ? fade->FadeToBlack() : fade->FadeFromBlack();
}

void PlayMusic(int32_t track) {
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(track);
}

bool MusicPlays(int32_t track) {
    const AudioManager* audio = AudioManager::instance;
    return audio && audio->IsPlaying(track);
}

}  // namespace

void BattleManager::ResetBattleScene() {
    SetCommandButtonsInteractable(false);
    battleActive = false;
    SetShown(targetEnemyMenu, false);
    SetShown(skillMenu, false);
    for (const Ref<BattleCharacter>& battler : activeBattlers)
        if (battler) battler->strengtModifier = battler->defenseModifier = 0;
}

Sequence BattleManager::EndOfBattleCo() {
    ResetBattleScene();
    co_await Wait(0.5f);
    PlayMusic(victoryMusicIntro);
    if (MusicPlays(victoryMusicIntro))
        co_await WaitUntil([this] { return !MusicPlays(victoryMusicIntro); });
    PlayMusic(victoryMusic);
    co_await Wait(0.5f);
    Fade(true);
    co_await Wait(1.5f);
    GameManager* game = GameManager::instance;
    for (const Ref<BattleCharacter>& entry : activeBattlers) {
        BattleCharacter* battler = entry;
        if (!battler) continue;
        if (unbeatable) battler->currentHp = 1;
        if (battler->character && game)
            for (const Ref<CharacterStatus>& member : game->characterStatus)
                if (member && member->characterName == battler->characterName) {
                    member->currentHP = battler->currentHp;
                    member->currentSP = battler->currentSP;
                    member->poisoned = battler->poisoned;
                    member->silenced = battler->silenced;
                }
        Objects::Destroy(&battler->Owner());
    }
    Fade(false);
    CloseBattle();
    if (retreating)
        ReturnToMap();
    else
        OpenRewardScreen();
}

// The reward screen opens here with rewardXP, rewardGold, rewardItems and rewardEquipItems;
// until it exists, the map comes back as it does after a retreat.
void BattleManager::OpenRewardScreen() {
    ReturnToMap();
}

void BattleManager::ReturnToMap() {
    if (GameManager* game = GameManager::instance) game->battleActive = false;
    retreating = false;
    if (const CameraController* camera = Objects::FindFirst<CameraController>())
        PlayMusic(camera->musicToPlay);
    if (GameMenu* menu = GameMenu::instance; menu && GameButtons::TouchControls())
        menu->ShowTouchControls(true);
}

void BattleManager::CloseBattle() {
    SetShown(battleScene, false);
    playerStats.clear();
    activeBattlers.clear();
    currentTurn = 0;
}

Sequence BattleManager::GameOverCo() {
    StoryMarks::Forget();
    SetCommandButtonsInteractable(false);
    battleActive = false;
    SetShown(targetEnemyMenu, false);
    SetShown(skillMenu, false);
    Fade(true);
    co_await Wait(1.5f);
    for (const Ref<BattleCharacter>& battler : activeBattlers)
        if (battler) Objects::Destroy(&battler->Owner());
    CloseBattle();
    if (GameManager* game = GameManager::instance) game->battleActive = false;
    Scenes::Load(gameOverScene);
}

}  // namespace rpg
