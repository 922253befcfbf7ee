#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/ContactLedger.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/RecordPool.h"
#include "engine/physics/TriggerOverlaps.h"
#include "platform/Physics.h"

namespace rpg {

// The engine's 2D physics: a b2World holding the bodies and areas that are active and enabled.
// Each fixed step takes in what code changed (fields, positions, moved or new areas), steps the
// world, writes the motion back to the objects, then delivers the step's contacts.
class PhysicsWorld final : public Subsystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Engine& engine);

    void AddBody(PhysicsBody& component);
    void RemoveBody(PhysicsBody& component);
    void AddArea(PhysicsArea& component);
    void RemoveArea(PhysicsArea& component);
    Vec2 Velocity(const PhysicsBody& component) const;
    void SetVelocity(PhysicsBody& component, Vec2 velocity);

    void FixedStep(float step) override;
    void ObjectDestroyed(SceneObject& object) override;

  private:
    void PrepareBody(BodyRecord& body);
    void CreateBody(BodyRecord& body, BodyType type);
    void ApplyFields(BodyRecord& body, bool all);
    void SetFreezeJoint(BodyRecord& body);
    // Runs every step for every body: the check stays small enough to inline.
    void FollowObject(BodyRecord& body);
    void Teleport(BodyRecord& body, Vec2 position, float rotation);
    void ApplyMass(BodyRecord& body);
    void WriteBack(BodyRecord& body);
    void EraseBody(BodyRecord& body);
    void SweepGoneBodies();
    void MarkMoved(BodyRecord& body);

    // `moved`: whether any object was moved or reparented since the last step's write-back.
    void PrepareArea(AreaRecord& area, bool moved);
    void DirtyAreasOfNewBodies();
    void Rebuild(AreaRecord& area);
    BodyRecord* Resolve(AreaRecord& area);
    BodyRecord& StaticBodyOf(SceneObject& object);
    void ClearFixtures(AreaRecord& area);
    void ReleaseBody(AreaRecord& area);

    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  // what frozen axes are held against
    ContactLedger ledger;
    TriggerOverlaps overlaps{ledger};
    RecordPool<BodyRecord> bodyRecords;  // of the bodies below and the static ones
    std::vector<BodyRecord*> bodies;     // by depth in the hierarchy
    std::vector<BodyRecord*> moving;     // the ones that are not static
    bool movingChanged = false;
    std::vector<BodyRecord*> goneBodies;   // still in the lists above until the next step
    std::vector<BodyRecord*> movedBodies;  // for the trigger overlap pass after the step
    // The objects that got a body since the last step: the areas below them may be theirs now.
    std::vector<const SceneObject*> newBodyObjects;
    // The latest transform revision after the last step's write-back. The write-back moves
    // bodies, never an area within its body, so areas need a look only after later changes.
    uint64_t areasCheckedAt = 0;
    // The static bodies of objects whose areas have no PhysicsBody.
    std::unordered_map<const SceneObject*, BodyRecord*> staticBodies;
    // Side by side, as every step reads them all; a slot without a component is free.
    RecordPool<AreaRecord> areas;
    // The areas built on a body after the last pass over all of them. Until something moves or
    // the world's areas or bodies change, a step reads only the fields of their components.
    std::vector<PhysicsArea*> settledAreas;
    bool areasSettled = false;
    std::vector<AreaShape> scratch;
};

}  // namespace rpg
