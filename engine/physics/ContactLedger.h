#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsRecords.h"

namespace rpg {

// Which pairs of areas touch, counted over their fixtures. Box2D's callbacks and the trigger
// overlap pass only count; Deliver turns the change since the last step into enter, stay and
// exit callbacks, so a pair that stops and starts again within one step (a rebuilt fixture, an
// object switched off and on) goes on staying.
class ContactLedger final : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void Touch(AreaRecord& a, AreaRecord& b, bool trigger, int change);
    // The area leaves the world; its pairs stay until their exits are delivered.
    void Forget(const AreaRecord& area);
    void Deliver();
    // The object's pending exits go to the other sides now, while it can still be named.
    void ObjectDestroyed(SceneObject& object);

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        std::pair<uint64_t, uint64_t> key;  // the areas' creation orders, lower first
        AreaRecord* a = nullptr;
        AreaRecord* b = nullptr;
        SceneObject* holderA = nullptr;
        SceneObject* holderB = nullptr;
        int touching = 0;
        bool reported = false;  // an enter went out and its exit has not
        bool trigger = false;
        Vec2 relative;  // the velocity of b's body relative to a's
    };
    struct Due {
        Kind kind;
        SceneObject* a;
        SceneObject* b;
        bool trigger;
        Vec2 relative;
    };

    void Change(const b2Contact& contact, int change);
    static void Send(Kind kind, SceneObject& to, const Contact& contact);

    Pair* Find(std::pair<uint64_t, uint64_t> key);

    // Sorted by key: few pairs begin or end in a step, and every step reads them all in order.
    std::vector<Pair> pairs;
    std::vector<Due> due;
};

}  // namespace rpg
