// One physics step of a room (400 walls, 100 triggers, 50 bodies moving about) through the
// engine's frame, contact callbacks included, against a bare b2World holding the same bodies and
// fixtures, stepped with the same velocities.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "platform/Physics.h"

namespace rpg {

namespace {

constexpr int kRoom = 40;
constexpr int kWalls = 400;
constexpr int kTriggers = 100;
constexpr int kMovers = 50;
constexpr float kStep = 0.02f;
constexpr float kMoverRadius = 0.4f;

// Walls ring the room, the rest stand about inside as pillars.
std::vector<b2Vec2> WallPlaces() {
    std::vector<b2Vec2> places;
    for (int i = 0; i < kRoom; ++i) {
        places.push_back(b2Vec2(float(i), 0));
        places.push_back(b2Vec2(float(i), kRoom - 1));
    }
    for (int j = 1; j < kRoom - 1; ++j) {
        places.push_back(b2Vec2(0, float(j)));
        places.push_back(b2Vec2(kRoom - 1, float(j)));
    }
    for (int k = 0; places.size() < kWalls; ++k)
        places.push_back(b2Vec2(float(3 + (k * 7) % 34), float(3 + (k * 13) % 34)));
    return places;
}

// Triggers lie apart from each other on a grid, as doors and talk areas do.
b2Vec2 TriggerPlace(int t) {
    return b2Vec2(2.5f + 3.5f * float(t % 10), 2.5f + 3.5f * float(t / 10));
}
b2Vec2 MoverPlace(int m) {
    return b2Vec2(float(5 + (m % 10) * 3), float(5 + (m / 10) * 5));
}

// Each mover turns about slowly, so all of them keep running into walls and through triggers.
b2Vec2 MoverVelocity(int m, int step) {
    float angle = float(step) * kStep * 0.7f + float(m);
    return b2Vec2(4 * std::cos(angle), 4 * std::sin(angle));
}

// The trivial work a game does with contacts: counting them.
class ContactCounter : public Component {
  public:
    int contacts = 0;
    void OnContactEnter(const Contact&) override { ++contacts; }
    void OnContactStay(const Contact&) override { ++contacts; }
    void OnContactExit(const Contact&) override { ++contacts; }
    static void Describe(ClassBuilder<ContactCounter>&) {}
};

class Driver : public Component {
  public:
    PhysicsBody* body = nullptr;
    int index = 0;
    int step = 0;
    void OnFixedStep() override {
        b2Vec2 v = MoverVelocity(index, step++);
        body->SetVelocity({v.x, v.y});
    }
    static void Describe(ClassBuilder<Driver>&) {}
};

}  // namespace

RPG_COMPONENT(ContactCounter);
RPG_COMPONENT(Driver);

namespace {

void EngineStep(benchmark::State& state) {
    Engine engine;
    for (b2Vec2 place : WallPlaces()) {
        SceneObject* wall = engine.CreateObject("Wall");
        wall->SetPosition({place.x, place.y});
        wall->AddComponent<BoxArea>();
    }
    for (int t = 0; t < kTriggers; ++t) {
        SceneObject* trigger = engine.CreateObject("Trigger");
        trigger->SetPosition({TriggerPlace(t).x, TriggerPlace(t).y});
        BoxArea* area = trigger->AddComponent<BoxArea>();
        area->size = {2, 2};
        area->trigger = true;
        trigger->AddComponent<ContactCounter>();
    }
    for (int m = 0; m < kMovers; ++m) {
        SceneObject* mover = engine.CreateObject("Mover");
        mover->SetPosition({MoverPlace(m).x, MoverPlace(m).y});
        Driver* driver = mover->AddComponent<Driver>();
        driver->body = mover->AddComponent<PhysicsBody>();
        driver->body->freezeRotation = true;
        driver->index = m;
        mover->AddComponent<CircleArea>()->radius = kMoverRadius;
        mover->AddComponent<ContactCounter>();
    }
    engine.RunFrame(kStep);
    for (auto _ : state)
        engine.RunFrame(kStep);
}

void BareWorldStep(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    auto addBox = [&world](b2Vec2 at, float half, bool sensor) {
        b2BodyDef def;
        def.position = at;
        b2PolygonShape box;
        box.SetAsBox(half, half);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = sensor;
        fixture.friction = 0;
        world.CreateBody(&def)->CreateFixture(&fixture);
    };
    for (b2Vec2 place : WallPlaces())
        addBox(place, 0.5f, false);
    for (int t = 0; t < kTriggers; ++t)
        addBox(TriggerPlace(t), 1, true);
    std::vector<b2Body*> movers;
    for (int m = 0; m < kMovers; ++m) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position = MoverPlace(m);
        b2CircleShape circle;
        circle.m_radius = kMoverRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0;
        fixture.density = 1 / (std::numbers::pi_v<float> * kMoverRadius * kMoverRadius);
        movers.push_back(world.CreateBody(&def));
        movers.back()->CreateFixture(&fixture);
    }
    int step = 0;
    for (auto _ : state) {
        for (int m = 0; m < kMovers; ++m)
            movers[m]->SetLinearVelocity(MoverVelocity(m, step));
        ++step;
        world.Step(kStep, 8, 3);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BareWorldStep);
BENCHMARK(EngineStep);

}  // namespace rpg

BENCHMARK_MAIN();
