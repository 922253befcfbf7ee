// One physics step of a room (400 walls, 100 triggers, 50 bodies moving about) through the
// engine, contact callbacks included, against a bare b2World holding the same bodies and fixtures,
// stepped with the same velocities. The walls are a tile layer's merged boxes (one BoxListArea, as
// maps make them) or, with wallsAsTiles:0, 400 objects with a BoxArea each.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/Interleaved.h"

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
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

}  // namespace

RPG_COMPONENT(ContactCounter);

namespace {

// The room in the engine: walls and triggers without a body, movers with one and a circle. A step
// is what the engine's frame does for physics: game code sets velocities, then the physics step
// runs, contact callbacks included.
class EngineRoom {
  public:
    explicit EngineRoom(bool wallsAsTiles) : world(PhysicsWorld::Of(engine)) {
        if (wallsAsTiles) {
            BoxListArea* layer = Place("Walls", {0, 0})->AddComponent<BoxListArea>();
            for (b2Vec2 place : WallPlaces())
                layer->boxes.push_back({place.x - 0.5f, place.y - 0.5f, 1, 1});
        } else {
            for (b2Vec2 place : WallPlaces())
                Place("Wall", place)->AddComponent<BoxArea>();
        }
        for (int t = 0; t < kTriggers; ++t) {
            SceneObject* trigger = Place("Trigger", TriggerPlace(t));
            BoxArea* area = trigger->AddComponent<BoxArea>();
            area->size = {2, 2};
            area->trigger = true;
            trigger->AddComponent<ContactCounter>();
        }
        for (int m = 0; m < kMovers; ++m) {
            SceneObject* mover = Place("Mover", MoverPlace(m));
            movers.push_back(mover->AddComponent<PhysicsBody>());
            movers.back()->freezeRotation = true;
            mover->AddComponent<CircleArea>()->radius = kMoverRadius;
            mover->AddComponent<ContactCounter>();
        }
        Step();  // builds the world
    }
    void Step() {
        for (int m = 0; m < kMovers; ++m) {
            b2Vec2 v = MoverVelocity(m, step);
            movers[m]->SetVelocity({v.x, v.y});
        }
        ++step;
        world.FixedStep(kStep);
    }

  private:
    SceneObject* Place(const char* name, b2Vec2 at) {
        SceneObject* object = engine.CreateObject(name);
        object->SetPosition({at.x, at.y});
        return object;
    }
    Engine engine;
    PhysicsWorld& world;
    std::vector<PhysicsBody*> movers;
    int step = 0;
};

// The same bodies and fixtures made with Box2D alone.
class BareRoom {
  public:
    explicit BareRoom(bool wallsAsTiles) : world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        b2Body* layer = nullptr;
        if (wallsAsTiles) {
            b2BodyDef def;
            layer = world.CreateBody(&def);
        }
        for (b2Vec2 place : WallPlaces())
            AddBox(layer, place, 0.5f, false);
        for (int t = 0; t < kTriggers; ++t)
            AddBox(nullptr, TriggerPlace(t), 1, true);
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
    }
    void Step() {
        for (int m = 0; m < kMovers; ++m)
            movers[m]->SetLinearVelocity(MoverVelocity(m, step));
        ++step;
        world.Step(kStep, 8, 3);
        benchmark::ClobberMemory();
    }

  private:
    // On the given body, or on a static body of its own.
    void AddBox(b2Body* body, b2Vec2 at, float half, bool sensor) {
        b2PolygonShape box;
        if (body) {
            box.SetAsBox(half, half, at, 0);
        } else {
            b2BodyDef def;
            def.position = at;
            body = world.CreateBody(&def);
            box.SetAsBox(half, half);
        }
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = sensor;
        fixture.friction = 0;
        body->CreateFixture(&fixture);
    }
    b2World world;
    std::vector<b2Body*> movers;
    int step = 0;
};

template <class Room>
void RoomStep(benchmark::State& state) {
    Room room(state.range(0) != 0);
    for (auto _ : state)
        room.Step();
}

// Both rooms step in turn, so that a busy machine slows them alike; "ratio" is the engine's time
// over the bare world's.
void EngineOverBare(benchmark::State& state) {
    EngineRoom engineRoom(state.range(0) != 0);
    BareRoom bareRoom(state.range(0) != 0);
    bench::Interleaved(
        state, [&engineRoom] { engineRoom.Step(); }, [&bareRoom] { bareRoom.Step(); });
}

}  // namespace

BENCHMARK(RoomStep<BareRoom>)->Name("BareWorldStep")->ArgName("wallsAsTiles")->Arg(1)->Arg(0);
BENCHMARK(RoomStep<EngineRoom>)->Name("EngineStep")->ArgName("wallsAsTiles")->Arg(1)->Arg(0);
BENCHMARK(EngineOverBare)->ArgName("wallsAsTiles")->Arg(1)->Arg(0);

}  // namespace rpg

BENCHMARK_MAIN();
