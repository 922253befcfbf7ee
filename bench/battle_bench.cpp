// Battles of the sample game, headless over Brinecliff with the whole party of four against six
// monsters: a battle's frames from BattleStart to its end against the village's own field frames
// and an empty engine's frames; and setting a battle up against making its battlers alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/state/GameManager.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "platform/Objects.h"
#include "platform/Random.h"

namespace rpg {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
const std::vector<std::string> kEnemies{"Slime", "Bat", "Wolf", "Viper", "Bandit", "Slime"};

std::string BuildDir() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return exe.parent_path().parent_path().string();
}

// The village with the whole party; the party cannot fall (so every battle is won, by the
// same blows each time) and the random source starts afresh before each battle.
class Village {
  public:
    Village() {
        EngineSettings settings;
        settings.contentDir = RPG_SOURCE_DIR "/content";
        settings.assetDirs = {BuildDir() + "/assets"};
        engine = std::make_unique<Engine>(std::move(settings));
        loaded = engine->LoadScene("Brinecliff");
        Frames(5);
        game = GameManager::instance;
        battle = BattleManager::instance;
        if (!game || !battle) return;
        game->infiniteHP = true;
        for (const Ref<SceneObject>& member : game->characterSlots)
            if (member) member->SetActive(true);
    }
    bool Ready() const { return loaded && game && battle; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }
    void Prepare() {
        for (const Ref<CharacterStatus>& member : game->characterStatus) {
            member->currentHP = member->maxHP;
            member->currentSP = member->maxSP;
            member->poisoned = member->silenced = false;
        }
        Random::Seed(1);
    }
    // From BattleStart to the map's return; the frames it took. Each party member attacks the
    // first standing monster, and the reward screen is closed as soon as it lets itself.
    int Battle() {
        battle->BattleStart(kEnemies, false);
        int frames = 0;
        for (; game->battleActive && frames < 60 * 600; ++frames) {
            const BattleCharacter* current = battle->CurrentBattler();
            if (battle->battleActive && current && current->character && battle->CommandsOpen())
                battle->PlayerAttack("Attack", FirstStandingEnemy());
            const RewardScreen* reward = RewardScreen::instance;
            if (reward && reward->rewardScreen && reward->rewardScreen->ActiveSelf() &&
                reward->closeButton && reward->closeButton->IsInteractable())
                RewardScreen::instance->CloseRewardScreen();
            engine->RunFrame(kFrame);
        }
        return frames;
    }
    int32_t FirstStandingEnemy() const {
        for (size_t i = 0; i < battle->activeBattlers.size(); ++i)
            if (const BattleCharacter* b = battle->activeBattlers[i];
                !b->character && b->currentHp > 0)
                return int32_t(i);
        return 0;
    }
    // Takes a battle that was set up but not fought down again, as its end would.
    void Abandon() {
        battle->ResetBattleScene();
        for (const Ref<BattleCharacter>& battler : battle->activeBattlers)
            if (battler) Objects::Destroy(&battler->Owner());
        battle->activeBattlers.clear();
        battle->playerStats.clear();
        if (SceneObject* screen = battle->battleScene) screen->SetActive(false);
        game->battleActive = false;
        Frames(1);
    }

    LogCapture quiet;
    std::unique_ptr<Engine> engine;
    bool loaded = false;
    GameManager* game = nullptr;
    BattleManager* battle = nullptr;
};

// Whole battles against as many field frames of the village, and as many frames of an engine
// with nothing in it. Aim: a battle frame below 1.5 field frames.
void BattleFrameOverFieldFrame(benchmark::State& state) {
    Village village;
    if (!village.Ready()) {
        state.SkipWithError("Brinecliff or its battle controller does not load");
        return;
    }
    Clock::duration battleTime{}, fieldTime{}, emptyTime{};
    int64_t battleFrames = 0;
    int frames = 6000;  // the last battle's length; every battle is the same
    for (auto _ : state) {
        state.PauseTiming();
        village.Prepare();
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        village.Frames(frames);
        Clock::time_point middle = Clock::now();
        frames = village.Battle();
        Clock::time_point end = Clock::now();
        fieldTime += middle - start;
        battleTime += end - middle;
        battleFrames += frames;
        state.PauseTiming();
        {
            Engine empty;
            Clock::time_point emptyStart = Clock::now();
            for (int i = 0; i < frames; ++i)
                empty.RunFrame(kFrame);
            emptyTime += Clock::now() - emptyStart;
        }
        state.ResumeTiming();
    }
    auto microseconds = [battleFrames](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / double(battleFrames);
    };
    state.counters["ratio"] = double(battleTime.count()) / double(fieldTime.count());
    state.counters["overEmptyFrame"] = double(battleTime.count()) / double(emptyTime.count());
    state.counters["battleFrameUs"] = microseconds(battleTime);
    state.counters["fieldFrameUs"] = microseconds(fieldTime);
    state.counters["battleFramesPerSecond"] = 1e6 / microseconds(battleTime);
    state.counters["framesPerBattle"] = double(battleFrames) / double(state.iterations());
}

// BattleStart of four against six up to its first frame, against making the same ten battlers
// from their templates at the same places with a frame after it. Aim: at most 1.3.
void BattleSetupOverCreatingBattlers(benchmark::State& state) {
    Village village;
    if (!village.Ready()) {
        state.SkipWithError("Brinecliff or its battle controller does not load");
        return;
    }
    BattleManager& battle = *village.battle;
    // The battlers BattleStart makes are live: enabled, started and drawn in the first frame.
    // The slots lie in the battle screen, hidden between battles, so the bare battlers go under
    // a shown object of their own, at the slots' places.
    SceneObject* stage = Objects::CreateEmpty("Stage");
    std::vector<std::pair<const SceneObject*, SceneObject*>> battlers;  // template, slot
    for (size_t i = 0; i < 4 && i < battle.characterPrefabs.size(); ++i)
        battlers.emplace_back(&battle.characterPrefabs[i]->Owner(), battle.characterPositions[i]);
    for (size_t i = 0; i < kEnemies.size(); ++i)
        for (const Ref<BattleCharacter>& enemy : battle.enemyPrefabs)
            if (enemy->characterName == kEnemies[i])
                battlers.emplace_back(&enemy->Owner(), battle.enemyPositions[i]);
    // Each side starts from the village as it is between battles.
    std::vector<SceneObject*> made;
    auto clear = [&] {
        if (battle.battleActive) village.Abandon();
        for (SceneObject* object : made)
            Objects::Destroy(object);
        made.clear();
        village.Prepare();
        village.Frames(1);
    };
    Clock::duration ours{}, bare{};
    for (auto _ : state) {
        state.PauseTiming();
        clear();
        Clock::time_point start = Clock::now();
        for (const auto& [original, slot] : battlers)
            made.push_back(Objects::Create(*original, slot->Position(), slot->Rotation(), stage));
        village.engine->RunFrame(kFrame);
        bare += Clock::now() - start;
        clear();
        start = Clock::now();
        battle.BattleStart(kEnemies, false);
        village.engine->RunFrame(kFrame);
        ours += Clock::now() - start;
        state.ResumeTiming();
    }
    auto microseconds = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               double(state.iterations());
    };
    state.counters["ratio"] = double(ours.count()) / double(bare.count());
    state.counters["setupUs"] = microseconds(ours);
    state.counters["creatingUs"] = microseconds(bare);
}

}  // namespace

BENCHMARK(BattleFrameOverFieldFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BattleSetupOverCreatingBattlers)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace rpg

BENCHMARK_MAIN();
