// One frame of the object model (500 objects, 4 components each, 50 running sequences) against a
// flat loop doing the same arithmetic over plain structs.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Interleaved.h"
#include "engine/Engine.h"
#include "platform/Reflection.h"
#include "platform/Time.h"

namespace rpg {

namespace {

// The work each component does per frame: a small integration step.
struct Motion {
    float x = 0, y = 0, vx = 1, vy = 0.5f;
    void Step(float dt) {
        x += vx * dt;
        y += vy * dt;
        if (x > 100) vx = -vx;
        if (y > 100) vy = -vy;
    }
};

class Mover : public Component {
  public:
    Motion motion;
    void OnUpdate() override { motion.Step(Time::Delta()); }
    static void Describe(ClassBuilder<Mover>&) {}
};

class Pulser : public Component {
  public:
    Motion motion;
    bool runsSequence = false;
    void OnStart() override {
        if (runsSequence) StartSequence(Pulse());
    }
    void OnUpdate() override { motion.Step(Time::Delta()); }
    Sequence Pulse() {
        while (true) {
            motion.Step(0.1f);
            co_await NextFrame();
        }
    }
    static void Describe(ClassBuilder<Pulser>&) {}
};

}  // namespace

RPG_COMPONENT(Mover);
RPG_COMPONENT(Pulser);

namespace {

constexpr int kObjects = 500;
constexpr int kSequences = 50;

// The engine with its objects made and started.
struct EngineWorld {
    Engine engine;
    EngineWorld() {
        for (int i = 0; i < kObjects; ++i) {
            SceneObject* object = engine.CreateObject("Object");
            for (int c = 0; c < 3; ++c)
                object->AddComponent<Mover>();
            object->AddComponent<Pulser>()->runsSequence = i < kSequences;
        }
        engine.RunFrame(1.0 / 60.0);
    }
    void Frame() { engine.RunFrame(1.0 / 60.0); }
};

struct FlatWorld {
    std::vector<Motion> motions = std::vector<Motion>(kObjects * 4);
    std::vector<Motion> sequenced = std::vector<Motion>(kSequences);
    void Frame() {
        for (Motion& m : motions)
            m.Step(1.0f / 60.0f);
        for (Motion& m : sequenced)
            m.Step(0.1f);
        benchmark::DoNotOptimize(motions.data());
        benchmark::ClobberMemory();
    }
};

template <class World>
void Frames(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.Frame();
}

// The two in turn; target: at most 3.
void EngineOverFlat(benchmark::State& state) {
    EngineWorld engine;
    FlatWorld flat;
    bench::Interleaved(
        state, [&engine] { engine.Frame(); }, [&flat] { flat.Frame(); });
}

}  // namespace

BENCHMARK(Frames<FlatWorld>)->Name("FlatLoop");
BENCHMARK(Frames<EngineWorld>)->Name("EngineFrame");
BENCHMARK(EngineOverFlat);

}  // namespace rpg

BENCHMARK_MAIN();
