// BattleManager: the end of a battle (victory, an unbeatable loss, retreat) and game over.
#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/StoryMarks.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Log.h"
#include "platform/Objects.h"

namespace rpg {

namespace {

// Without a ScreenFade nothing is drawn, but the sequences keep their waits and still reach their
// end.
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

// Runs before the first wait of the ending, so OnUpdate starts no further enemy turn while the
// music plays.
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
    // If the intro is not playing, the victory track follows at once.
    if (MusicPlays(victoryMusicIntro))
        co_await WaitUntil([this] { return !MusicPlays(victoryMusicIntro); });
    PlayMusic(victoryMusic);
    co_await Wait(0.5f);
    Fade(true);
    // Gives the fade time to cover the screen before the battlers are removed.
    co_await Wait(1.5f);
    GameManager* game = GameManager::instance;
    for (const Ref<BattleCharacter>& entry : activeBattlers) {
        BattleCharacter* battler = entry;
        if (!battler) continue;
        // After an unbeatable battle every battler is set to 1 HP, whether it fell or stood, so no
        // party member is written back with 0.
        if (unbeatable) battler->currentHp = 1;
        if (battler->character && game)
            for (const Ref<CharacterStatus>& member : game->characterStatus)
                if (member && member->characterName == battler->characterName) {
                    // Battle values reach the lasting party record only here, matched by name; a
                    // battler whose name fits no member is not saved.
                    member->currentHP = battler->currentHp;
                    member->currentSP = battler->currentSP;
                    member->poisoned = battler->poisoned;
                    member->silenced = battler->silenced;
                }
        // Destroyed only after its values have been copied.
        Objects::Destroy(&battler->Owner());
    }
    Fade(false);
    // Leaves retreating alone, because the choice below still needs it.
    CloseBattle();
    if (retreating)
        ReturnToMap();
    else
        OpenRewardScreen();
}

// Without a reward screen the map comes back as after a retreat, so that the game goes on.
void BattleManager::OpenRewardScreen() {
    RewardScreen* reward = RewardScreen::instance;
    if (!reward) {
        Log::Error("[BattleManager] No RewardScreen: the victory pays nothing", this);
        ReturnToMap();
        return;
    }
    // GameManager's battleActive is not cleared on this path, unlike in ReturnToMap.
    reward->OpenRewardScreen(rewardXP, rewardGold, rewardItems, rewardEquipItems);
}

void BattleManager::ReturnToMap() {
    if (GameManager* game = GameManager::instance) game->battleActive = false;
    // Cleared so that the next victory opens the reward screen and is not taken for a retreat.
    retreating = false;
    PlayAreaMusic();
    if (GameMenu* menu = GameMenu::instance; menu && GameButtons::TouchControls())
        menu->ShowTouchControls(true);
}

// Empties the lists without destroying anything, so callers must destroy the battlers first or
// lose track of them.
void BattleManager::CloseBattle() {
    SetShown(battleScene, false);
    ClearFocus();
    playerStats.clear();
    activeBattlers.clear();
    currentTurn = 0;
}

// Unlike a victory, this writes no battle values back to the party.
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
    // Comes last: this component is kept across scenes, so its battle state has to be cleared
    // before the next scene loads.
    Scenes::Load(gameOverScene);
}

}  // namespace rpg
