#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/battle/BattleType.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"

namespace rpg {

// A battle zone: starts a battle when the player enters or leaves its trigger box, or counts
// down a random walking time inside it and then starts a random encounter with one of its teams.
class BattleStarter : public Component {
  public:
    float encounterRateEasy = 0;  // longest walk before an encounter, in seconds, per difficulty
    float encounterRateNormal = 0;
    float encounterRateHard = 0;
    std::vector<BattleType> randomBattles;  // one is picked for every battle; at least one
    const Sprite* battleBG = nullptr;
    int32_t battleMusicIntro = 0;  // indexes into the audio manager's music
    int32_t battleMusic = 0;
    int32_t victoryMusicIntro = 0;
    int32_t victoryMusic = 0;
    bool activateOnEnter = false;
    bool activateOnExit = false;
    bool singleBattle = false;  // the zone goes inactive once its battle has started
    bool unbeatable = false;    // losing counts as winning
    bool noRetreat = false;
    bool completeQuest = false;  // winning completes QuestToComplete
    std::string QuestToComplete;
    float encounterRate = 0;  // the rate in use, set from the difficulty at start
    Ref<BoxArea> battleCollider;
    bool inArea = false;  // the player is inside a zone that counts down
    float countdown = 0;  // seconds of walking left
    Hook onBattleStart;

    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(const Contact& contact) override;
    void OnContactExit(const Contact& contact) override;

    static void Describe(ClassBuilder<BattleStarter>& c);

  private:
    bool PlayerWalks() const;
    Sequence BattleStartCo();
};

}  // namespace rpg
