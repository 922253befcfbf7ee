#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/ContactLedger.h"
#include "engine/physics/PhysicsRecords.h"

namespace rpg {

// Box2D pairs fixtures only when one of their bodies is dynamic. This pass finds the rest that
// triggers need among static and kinematic bodies: two triggers, or a trigger and a solid area
// of which one is kinematic (static triggers do not watch walls).
class TriggerOverlaps final : private b2QueryCallback {
  public:
    explicit TriggerOverlaps(ContactLedger& ledger) : ledger(ledger) {}

    // After a static or kinematic body moved or got new fixtures; `kinematicBodies` tells whether
    // the world has any.
    void Refresh(b2Body& body, bool kinematicBodies);
    // Before the fixture goes, or its body turns dynamic.
    void Drop(FixtureLink& link);

  private:
    bool ReportFixture(b2Fixture* fixture) override;
    void Link(FixtureLink& a, FixtureLink& b);
    void Unlink(FixtureLink& a, FixtureLink& b);

    ContactLedger& ledger;
    b2Fixture* probe = nullptr;
    std::vector<b2Fixture*> found;
};

}  // namespace rpg
