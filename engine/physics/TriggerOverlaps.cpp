/*
 * Finds overlaps with a bounding-box query and an exact shape test for each fixture, then compares
 * them with the pairs kept from before, so that the ledger hears only of those that began or
 * ended. Each pair is listed on both fixtures, and Link and Unlink change both lists together with
 * one ledger count.
 */
#include "engine/physics/TriggerOverlaps.h"

#include <algorithm>

namespace rpg {

namespace {

bool Contains(const std::vector<b2Fixture*>& list, const b2Fixture* fixture) {
    return std::find(list.begin(), list.end(), fixture) != list.end();
}

}  // namespace

void TriggerOverlaps::Refresh(b2Body& body, bool kinematicBodies) {
    // A solid static area pairs only with triggers on kinematic bodies: without any, no search.
    bool alone = !kinematicBodies && body.GetType() == b2_staticBody;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        FixtureLink& link = LinkOf(*fixture);
        probe = fixture;
        found.clear();
        // When the search is skipped, `found` stays empty and the loop below ends whatever pairs
        // were left.
        if (!alone || fixture->IsSensor()) body.GetWorld()->QueryAABB(this, fixture->GetAABB(0));
        // Runs backwards because Unlink erases from this very list: taking out index 1 of three
        // shifts only the last entry, which was already checked.
        for (size_t i = link.overlaps.size(); i-- > 0;)
            if (!Contains(found, link.overlaps[i])) Unlink(link, LinkOf(*link.overlaps[i]));
        for (b2Fixture* other : found)
            if (!Contains(link.overlaps, other)) Link(link, LinkOf(*other));
    }
}

void TriggerOverlaps::Drop(FixtureLink& link) {
    while (!link.overlaps.empty())
        Unlink(link, LinkOf(*link.overlaps.back()));
}

bool TriggerOverlaps::ReportFixture(b2Fixture* other) {
    b2Body& body = *probe->GetBody();
    b2Body& otherBody = *other->GetBody();
    if (&otherBody == &body || otherBody.GetType() == b2_dynamicBody) return true;
    // Two triggers always pair; a trigger and a solid area only when one of them can move.
    bool bothStatic = body.GetType() == b2_staticBody && otherBody.GetType() == b2_staticBody;
    // A trigger passes over a solid area if both bodies are static; a solid area passes over other
    // solid areas, and over triggers if both are static.
    if (probe->IsSensor() ? !other->IsSensor() && bothStatic : !other->IsSensor() || bothStatic)
        return true;
    if (b2TestOverlap(probe->GetShape(), 0, other->GetShape(), 0, body.GetTransform(),
                      otherBody.GetTransform()))
        found.push_back(other);
    return true;
}

void TriggerOverlaps::Link(FixtureLink& a, FixtureLink& b) {
    a.overlaps.push_back(b.fixture);
    b.overlaps.push_back(a.fixture);
    ledger.Touch(*a.area, *b.area, true, 1);
}

void TriggerOverlaps::Unlink(FixtureLink& a, FixtureLink& b) {
    std::erase(a.overlaps, b.fixture);
    std::erase(b.overlaps, a.fixture);
    ledger.Touch(*a.area, *b.area, true, -1);
}

}  // namespace rpg
