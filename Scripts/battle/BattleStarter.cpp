/*
 * Turns a map zone into battles, at random while the player walks inside it or at once on entering
 * or leaving. Contacts either mark the player as inside or start the battle directly, and OnUpdate
 * runs down a countdown for the random ones. All of these lead to BattleStartCo, which hands
 * BattleManager its look and reward, waits while the screen fades, and then starts the battle. The
 * quest is tied to the reward screen last, just before a single-use zone switches itself off.
 */
#include "Scripts/battle/BattleStarter.h"

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/Encounters.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/common/FrameOrder.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(BattleStarter);

void BattleStarter::Describe(ClassBuilder<BattleStarter>& c) {
    c.Priority(FrameOrder::EncounterZones);
    c.Field("encounterRateEasy", &BattleStarter::encounterRateEasy)
        .Field("encounterRateNormal", &BattleStarter::encounterRateNormal)
        .Field("encounterRateHard", &BattleStarter::encounterRateHard)
        .Field("randomBattles", &BattleStarter::randomBattles)
        .Field("battleBG", &BattleStarter::battleBG)
        .Field("battleMusicIntro", &BattleStarter::battleMusicIntro)
        .Field("battleMusic", &BattleStarter::battleMusic)
        .Field("victoryMusicIntro", &BattleStarter::victoryMusicIntro)
        .Field("victoryMusic", &BattleStarter::victoryMusic)
        .Field("activateOnEnter", &BattleStarter::activateOnEnter)
        .Field("activateOnExit", &BattleStarter::activateOnExit)
        .Field("singleBattle", &BattleStarter::singleBattle)
        .Field("unbeatable", &BattleStarter::unbeatable)
        .Field("noRetreat", &BattleStarter::noRetreat)
        .Field("completeQuest", &BattleStarter::completeQuest)
        .Field("QuestToComplete", &BattleStarter::QuestToComplete)
        .Field("encounterRate", &BattleStarter::encounterRate)
        .Field("battleCollider", &BattleStarter::battleCollider)
        .Field("inArea", &BattleStarter::inArea)
        .Field("countdown", &BattleStarter::countdown)
        .Field("onBattleStart", &BattleStarter::onBattleStart);
}

void BattleStarter::OnStart() {
    // The first walk is drawn from the scene's own rate, before the difficulty replaces it.
    countdown = Encounters::FirstCountdown(encounterRate);
    if (const GameManager* game = GameManager::instance)
        encounterRate = Encounters::RateFor(
            game->easy, game->normal, game->hard,
            {encounterRateEasy, encounterRateNormal, encounterRateHard}, encounterRate);
}

void BattleStarter::OnUpdate() {
    // A zone without a rate (a fixed battle on entering or leaving) has no random encounters.
    if (!inArea || encounterRate <= 0 || !PlayerWalks()) return;
    // Counts walking time: standing still or leaving the zone pauses the countdown and does not
    // reset it.
    countdown -= Time::Delta();
    if (countdown >= 0) return;
    // Drawn before the checks below, so an encounter that falls due while encounters are blocked
    // is skipped, not held back until the block ends.
    countdown = Encounters::NextCountdown(encounterRate);
    const GameManager* game = GameManager::instance;
    if (game && (game->noEncounters || game->fadingBetweenAreas)) return;
    StartSequence(BattleStartCo());
}

// Judges by input, not by movement: any nonzero axis, real or virtual, counts as walking, even if
// the player is pushing against a wall.
bool BattleStarter::PlayerWalks() const {
    const PlayerController* player = PlayerController::instance;
    if (!player || !player->canMove) return false;
    return Input::AxisRaw("Horizontal") != 0 || Input::AxisRaw("Vertical") != 0 ||
           VirtualInput::AxisRaw("Horizontal") != 0 || VirtualInput::AxisRaw("Vertical") != 0;
}

void BattleStarter::OnContactEnter(const Contact& contact) {
    if (contact.OtherTag() != "Player") return;
    // A zone that fights on entering does not set inArea here, so entering it does not start the
    // random countdown.
    if (activateOnEnter)
        StartSequence(BattleStartCo());
    else
        inArea = true;
}

void BattleStarter::OnContactExit(const Contact& contact) {
    if (contact.OtherTag() != "Player") return;
    if (activateOnExit)
        StartSequence(BattleStartCo());
    else
        inArea = false;
}

Sequence BattleStarter::BattleStartCo() {
    BattleManager* battle = BattleManager::instance;
    // Tested before anything is changed, so a zone without teams causes no fade or music, and the
    // draw below has at least one team to choose from.
    if (!battle || randomBattles.empty()) co_return;
    onBattleStart.Invoke();
    battle->Dress({battleBG, battleMusicIntro, battleMusic, victoryMusicIntro, victoryMusic});
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(battleMusicIntro);
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeToBlack();
    // Set ahead of the wait so that the game counts as in battle during the fade; BattleManager's
    // own flag stays false until BattleStart, which would otherwise return early.
    if (GameManager* game = GameManager::instance) game->battleActive = true;
    if (GameMenu* menu = GameMenu::instance) SetShown(menu->gotItemMessage, false);
    const BattleType& team = randomBattles[size_t(Random::Range(0, int(randomBattles.size())))];
    battle->SetReward(team);
    // A copy, so the names do not depend on the zone's list while frames pass in the wait.
    std::vector<std::string> enemies = team.enemies;
    co_await Wait(1.5f);
    // Looked up again because the manager may have gone during the wait.
    battle = BattleManager::instance;
    if (!battle) co_return;
    // Written for every battle, false included, because the manager outlives the battle and would
    // keep the value of the previous zone.
    battle->unbeatable = unbeatable;
    battle->BattleStart(enemies, noRetreat);
    battle->UpdateCharacterStatus();
    // Must follow BattleStart: it checks whether a side has fallen, which needs the battlers in
    // place.
    battle->UpdateBattle();
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeFromBlack();
    // Before the zone may go inactive, which ends this sequence.
    if (RewardScreen* reward = RewardScreen::instance)
        reward->TieQuest(completeQuest, QuestToComplete);
    if (singleBattle) Owner().SetActive(false);
}

}  // namespace rpg
