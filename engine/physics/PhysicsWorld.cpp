/*
 * Keeps game components and Box2D in agreement through records that remember the last values seen
 * on both sides, so that after creation fields and transforms are passed on only when they differ.
 * Adding a component merely registers a record; its b2Body or fixtures appear in the next
 * FixedStep, bodies before areas, because an area's pose and fixtures are made relative to a body
 * that must exist by then. Changes leave marks (dirty, massDirty, moved, movingChanged,
 * areasSettled) that later passes consume and clear. Areas without a PhysicsBody above them share
 * one static body per object, which lives as long as it has areas.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/AreaGeometry.h"
#include "platform/Log.h"

namespace rpg {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

void Install(Engine& engine) {
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
}

// Initialising this constant is what registers the module, before any engine asks for it; the
// value itself is not read.
[[maybe_unused]] const bool installed = RegisterEngineModule(Install);

// Static leaves the switch for the shared return, so a value outside the enum also gives a static
// body instead of an undefined result.
b2BodyType ToBox2d(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Counts parents: a root is 0, its grandchild 2. Keeping the bodies in this order lets PrepareBody
// and WriteBack reach an object before the objects below it.
int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

void FieldFault(const PhysicsBody& component, const char* field, const char* expected, float value,
                float kept) {
    Log::Error("PhysicsBody on \"" + component.Owner().Path() + "\": " + field + " must be " +
                   expected + ", got " + Text(value) + "; it stays " + Text(kept),
               &component);
}

// Only compares links from the area's own object upwards, so a link that went away (and
// whatever was above it) is never read.
bool ChainIntact(const AreaRecord& area) {
    // A chain of one link is the holder itself. If it has the body, its parents do not matter; if
    // it was a root without one, the only possible change is that it gained a parent.
    if (area.chain.size() == 1) return !area.toRoot || !area.holder->Parent();
    for (size_t i = 0; i + 1 < area.chain.size(); ++i)
        if (area.chain[i]->Parent() != area.chain[i + 1]) return false;
    // A chain that ended at a PhysicsBody is intact whatever happens above that body. One that ran
    // to the root must still end there, as a new parent could bring a body with it.
    return !area.toRoot || !area.chain.back()->Parent();
}

bool PoseUnchanged(const AreaRecord& area) {
    // Link 0 means that the body sits on the holder itself, be it a PhysicsBody's or a static one.
    // The area cannot shift or turn against it, so the scale is all that can differ.
    if (area.bodyLink == 0) return Same(PlaneScale(*area.holder), area.pose.scale);
    return SamePose(PoseInBody(area), area.pose);
}

}  // namespace

// Gravity is zero, so bodies move only by the velocities they are given and by what contacts and
// joints do to them.
PhysicsWorld::PhysicsWorld() : world(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Triggers moved by code and rebuilt fixtures must be seen at once, so nothing sleeps.
    world->SetAllowSleeping(false);
    world->SetContactListener(&ledger);
    b2BodyDef def;
    // A default definition makes a static body, and it gets no fixtures, so it touches nothing and
    // serves only as the other end of the freeze joints.
    ground = world->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    return *engine.FindSubsystem<PhysicsWorld>();
}

// ---- Bodies ------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(PhysicsBody& component) {
    SceneObject& object = component.Owner();
    // A second component on the same object gets no record. RemoveBody then returns at once for
    // it, and Velocity and SetVelocity work on its plain field.
    if (object.GetComponent<PhysicsBody>() != &component) {
        Log::Error("\"" + object.Path() + "\" has more than one PhysicsBody; only the first one " +
                       "takes part",
                   &component);
        return;
    }
    BodyRecord& record = bodyRecords.Take();
    record.component = &component;
    record.object = &object;
    record.depth = Depth(object);
    // The velocity waits in the record until PrepareBody has a b2Body to give it to.
    record.velocity = component.velocity;
    component.world = this;
    component.record = &record;
    // Bodies mostly come no higher than the last one: a map's instances side by side.
    if (bodies.empty() || bodies.back()->depth <= record.depth) {
        bodies.push_back(&record);
    } else {
        // The search finds the first deeper body, so equal depths keep the order they were added
        // in: with depths 0, 1, 1, 2 a new 1 goes in before the 2.
        auto at = std::upper_bound(bodies.begin(), bodies.end(), record.depth,
                                   [](int depth, const BodyRecord* b) { return depth < b->depth; });
        bodies.insert(at, &record);
    }
    newBodyObjects.push_back(&object);
}

// The areas below a new body that belonged to a body further up, or to none, are its own now.
void PhysicsWorld::DirtyAreasOfNewBodies() {
    bool sorted = false;  // only once an area needs the search: new areas are dirty already
    areas.ForEach([this, &sorted](AreaRecord& area) {
        if (!area.component || area.dirty) return;
        if (!sorted) {
            std::sort(newBodyObjects.begin(), newBodyObjects.end(),
                      std::less<const SceneObject*>());
            sorted = true;
        }
        // A chain stops at the area's present body, so a new body further up is not in it and
        // changes nothing. With the chain wheel, axle, car and the body on car, a new body on axle
        // makes the area dirty. Only addresses are compared; no link is read.
        for (const SceneObject* link : area.chain)
            if (std::binary_search(newBodyObjects.begin(), newBodyObjects.end(), link,
                                   std::less<const SceneObject*>()))
                area.dirty = true;
    });
    newBodyObjects.clear();
    areasSettled = false;
}

void PhysicsWorld::RemoveBody(PhysicsBody& component) {
    if (!component.record) return;
    BodyRecord& body = *component.record;
    // This must come before the record is detached: with the record Velocity asks Box2D, without
    // it it would just return the old field.
    component.velocity = Velocity(component);
    component.world = nullptr;
    component.record = nullptr;
    // ReleaseBody takes the area off the head of the list, which is what ends the loop.
    // ClearFixtures has to go first, since it reaches the fixtures through the area's body. The
    // dirty mark makes the next step look for another body.
    while (AreaRecord* area = body.firstArea) {
        ClearFixtures(*area);
        ReleaseBody(*area);
        area->dirty = true;
    }
    EraseBody(body);
    areasSettled = false;
}

// A PhysicsBody's record stays in the step's lists until the next step takes out all that went
// since in one pass: a scene of bodies taken down one by one costs no more than the lists' length.
void PhysicsWorld::EraseBody(BodyRecord& body) {
    // Box2D destroys the joints attached to a body along with it, so the freeze joint needs no
    // call of its own.
    if (body.body) world->DestroyBody(body.body);
    body.body = nullptr;
    if (body.moved) std::erase(movedBodies, &body);
    body.moved = false;
    if (body.component) {
        body.gone = true;
        goneBodies.push_back(&body);
    } else {
        staticBodies.erase(body.object);
        bodyRecords.Give(body);
    }
}

void PhysicsWorld::SweepGoneBodies() {
    auto gone = [](const BodyRecord* body) { return body->gone; };
    // The pointers leave both lists before the records are given back, because Give resets a slot
    // and with it the `gone` mark that the lists are filtered by.
    std::erase_if(bodies, gone);
    std::erase_if(moving, gone);
    for (BodyRecord* body : goneBodies)
        bodyRecords.Give(*body);
    goneBodies.clear();
}

// The velocity lives in one of three places: the component's field without a record, the record
// until the first step, and the b2Body from then on. SetVelocity picks the place in the same way.
Vec2 PhysicsWorld::Velocity(const PhysicsBody& component) const {
    if (!component.record) return component.velocity;
    const BodyRecord& body = *component.record;
    return body.body ? FromBox2d(body.body->GetLinearVelocity()) : body.velocity;
}

void PhysicsWorld::SetVelocity(PhysicsBody& component, Vec2 velocity) {
    if (!component.record) {
        component.velocity = velocity;
    } else if (BodyRecord& body = *component.record; body.body) {
        body.body->SetLinearVelocity(ToBox2d(velocity));
    } else {
        body.velocity = velocity;
    }
}

void PhysicsWorld::CreateBody(BodyRecord& body, BodyType type) {
    body.objectPosition = body.object->Position().XY();
    body.objectRotation = body.object->Rotation();
    // With the revision noted here, the FollowObject call later in the same PrepareBody does not
    // take the starting place for a move.
    body.objectRevision = SceneObject::LatestTransformRevision();
    b2BodyDef def;
    def.type = ToBox2d(type);
    if (Finite(body.objectPosition) && std::isfinite(body.objectRotation)) {
        def.position = ToBox2d(body.objectPosition);
        def.angle = Radians(body.objectRotation);
    } else {
        Log::Error("\"" + body.object->Path() + "\" has a position or rotation that is not a " +
                       "number; its body starts at the origin",
                   body.object);
    }
    body.body = world->CreateBody(&def);
    // Read back from Box2D, so that WriteBack later compares like with like and sees a difference
    // only if the body really moved.
    body.bodyPosition = body.body->GetPosition();
    body.bodyAngle = body.body->GetAngle();
    body.type = type;
}

void PhysicsWorld::PrepareBody(BodyRecord& body) {
    bool created = !body.body;
    if (created) CreateBody(body, body.component->bodyType);
    ApplyFields(body, created);
    if (created) body.body->SetLinearVelocity(ToBox2d(body.velocity));
    FollowObject(body);
    if (body.type == BodyType::Static) {
        body.stepVelocity = {};
        return;
    }
    b2Vec2 velocity = body.body->GetLinearVelocity();
    // Done every step, as SetVelocity may have put speed on a frozen axis in the meantime: with X
    // frozen, (3, 4) becomes (0, 4).
    if (body.freezeX || body.freezeY) {
        velocity = {body.freezeX ? 0 : velocity.x, body.freezeY ? 0 : velocity.y};
        body.body->SetLinearVelocity(velocity);
    }
    body.stepVelocity = FromBox2d(velocity);
}

// `all` is set for a body just created: the record holds none of the component's values yet, so
// each is applied even if it happens to equal the record's default.
void PhysicsWorld::ApplyFields(BodyRecord& body, bool all) {
    const PhysicsBody& c = *body.component;
    b2Body& b = *body.body;
    bool jointDirty = all;
    if (all || c.bodyType != body.type) {
        bool wasDynamic = !all && body.type == BodyType::Dynamic;
        body.type = c.bodyType;
        b.SetType(ToBox2d(body.type));
        body.massFromShapes = false;
        if (body.type == BodyType::Dynamic) {
            // Box2D pairs it with everything now.
            for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
                overlaps.Drop(LinkOf(*f));
        } else if (wasDynamic || all) {
            // Box2D no longer pairs a body that stopped being dynamic with other static or
            // kinematic ones, and a new body was never searched. Both need the overlap pass after
            // the step.
            MarkMoved(body);
        }
        movingChanged = true;
        body.massDirty = true;
        jointDirty = true;
    }
    if (all || c.freezeRotation != body.freezeRotation) {
        body.freezeRotation = c.freezeRotation;
        b.SetFixedRotation(body.freezeRotation);
        body.massFromShapes = false;
        body.massDirty = true;
    }
    if (c.freezePositionX != body.freezeX || c.freezePositionY != body.freezeY) {
        body.freezeX = c.freezePositionX;
        body.freezeY = c.freezePositionY;
        jointDirty = true;
    }
    if (all || !Same(c.linearDamping, body.linearDamping)) {
        // Noted before the check, so a rejected value counts as seen: a damping of -1 is logged
        // once, not at every step, and Box2D keeps the last good one.
        body.linearDamping = c.linearDamping;
        if (std::isfinite(c.linearDamping) && c.linearDamping >= 0) {
            b.SetLinearDamping(c.linearDamping);
        } else {
            FieldFault(c, "linearDamping", "a number of 0 or more", c.linearDamping,
                       b.GetLinearDamping());
        }
    }
    if (all || !Same(c.mass, body.mass)) {
        body.mass = c.mass;
        if (std::isfinite(c.mass) && c.mass > 0) {
            // `mass` is the value last seen on the component, `massInEffect` the last valid one.
            // ApplyMass uses only the latter, so a rejected mass never reaches the division or the
            // solver.
            body.massInEffect = c.mass;
            body.massDirty = true;
        } else {
            FieldFault(c, "mass", "a number above 0", c.mass, body.massInEffect);
        }
    }
    if (jointDirty) SetFreezeJoint(body);
}

// Joints make the solver treat a frozen axis as fixed, so a push moves neither side along it;
// the snap after each step removes what the iterations leave over.
void PhysicsWorld::SetFreezeJoint(BodyRecord& body) {
    if (body.freezeJoint) world->DestroyJoint(body.freezeJoint);
    body.freezeJoint = nullptr;
    // The anchor is where the body stands now. WriteBack snaps frozen axes to this same point, so
    // joint and anchor have to be renewed together.
    body.anchor = body.body->GetPosition();
    if (body.type != BodyType::Dynamic || (!body.freezeX && !body.freezeY)) return;
    if (body.freezeX && body.freezeY) {
        // A revolute joint pins the point but leaves the body free to turn; rotation is frozen
        // separately, through SetFixedRotation.
        b2RevoluteJointDef def;
        def.Initialize(ground, body.body, body.anchor);
        body.freezeJoint = world->CreateJoint(&def);
    } else {
        b2WheelJointDef def;
        // A wheel joint lets the body slide along its axis and holds it across, so the axis given
        // is the free one: freezing X passes (0, 1).
        def.Initialize(ground, body.body, body.anchor, body.freezeX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        body.freezeJoint = world->CreateJoint(&def);
    }
}

void PhysicsWorld::FollowObject(BodyRecord& body) {
    const SceneObject& object = *body.object;
    if (!object.TransformChangedSince(body.objectRevision)) return;
    body.objectRevision = SceneObject::LatestTransformRevision();
    Vec2 position = PlanePosition(object);
    float rotation = PlaneRotation(object);
    // A transform can change without moving the body in the plane, for example in z alone.
    // Stopping here spares such a body the teleport and, if it is not dynamic, an overlap search.
    if (Same(position, body.objectPosition) && Same(rotation, body.objectRotation)) return;
    Teleport(body, position, rotation);
}

void PhysicsWorld::Teleport(BodyRecord& body, Vec2 position, float rotation) {
    // Noted even when the place is rejected below, so that FollowObject does not meet the same bad
    // values as a new move.
    body.objectPosition = position;
    body.objectRotation = rotation;
    if (!Finite(position) || !std::isfinite(rotation)) {
        Log::Error("\"" + body.object->Path() + "\" was moved to a position or rotation that " +
                       "is not a number; its body stays where it was",
                   body.object);
        return;
    }
    body.body->SetTransform(ToBox2d(position), Radians(rotation));
    body.massFromShapes = false;
    body.bodyPosition = body.body->GetPosition();
    body.bodyAngle = body.body->GetAngle();
    // A joint left at the old anchor would drag the body back: frozen at x = 2 and moved to x = 5,
    // it would be snapped to 2 by the next WriteBack.
    if (body.freezeJoint) SetFreezeJoint(body);
    if (body.type != BodyType::Dynamic) MarkMoved(body);
}

void PhysicsWorld::ApplyMass(BodyRecord& body) {
    body.massDirty = false;
    if (body.type != BodyType::Dynamic) return;
    b2Body& b = *body.body;
    // A reset moves the centre by nothing then, and the velocity by what turning about that
    // nothing adds, which can still turn a -0 into a 0: only a reset that changes no bit goes.
    b2Vec2 velocity = b.GetLinearVelocity(), still = b.GetWorldCenter() - b.GetWorldCenter();
    if (!body.massFromShapes || !Same(velocity + b2Cross(b.GetAngularVelocity(), still), velocity))
        b.ResetMassData();
    body.massFromShapes = false;
    b2MassData data;
    b.GetMassData(&data);
    // The inertia is scaled by the same factor as the mass, which keeps the distribution the
    // shapes give. If the shapes weigh 2 with an inertia of 4 and the mass is to be 6, the factor
    // is 3 and the inertia becomes 12. The centre stays as the shapes put it.
    data.I *= body.massInEffect / data.mass;
    data.mass = body.massInEffect;
    b.SetMassData(&data);
}

void PhysicsWorld::WriteBack(BodyRecord& body) {
    b2Body& b = *body.body;
    body.massFromShapes = false;  // the step moved it
    b2Vec2 position = b.GetPosition();
    float angle = b.GetAngle();
    if (body.freezeJoint) {
        // Only frozen axes come from the anchor. With X frozen at 2, a body that ended at (2.003,
        // 7) is put at (2, 7), and its X velocity is cleared so that the drift does not build up.
        b2Vec2 held = {body.freezeX ? body.anchor.x : position.x,
                       body.freezeY ? body.anchor.y : position.y};
        if (!Same(held, position)) {
            position = held;
            b.SetTransform(position, angle);
            b2Vec2 velocity = b.GetLinearVelocity();
            b.SetLinearVelocity({body.freezeX ? 0 : velocity.x, body.freezeY ? 0 : velocity.y});
        }
    }
    // A body that the step left in place does not write to its object, so a body at rest causes no
    // transform changes.
    if (Same(position, body.bodyPosition) && Same(angle, body.bodyAngle)) return;
    if (body.type == BodyType::Kinematic) MarkMoved(body);
    SceneObject& object = *body.object;
    object.SetPosition({position.x, position.y, object.Position().z});
    // Written only when the angle changed, so a rotation set in degrees is not rounded through
    // radians because the body merely slid.
    if (!Same(angle, body.bodyAngle)) object.SetRotation(Degrees(angle));
    body.bodyPosition = position;
    body.bodyAngle = angle;
    // Taken from the object after the write, together with its revision. Otherwise the next
    // FollowObject would take the engine's own write for a move by game code and teleport the
    // body.
    body.objectPosition = object.Position().XY();
    body.objectRotation = object.Rotation();
    body.objectRevision = SceneObject::LatestTransformRevision();
}

// ---- Areas -------------------------------------------------------------------------------------

void PhysicsWorld::AddArea(PhysicsArea& component) {
    AreaRecord& record = areas.Take();
    record.component = &component;
    record.holder = &component.Owner();
    component.record = &record;
    areasSettled = false;
}

void PhysicsWorld::RemoveArea(PhysicsArea& component) {
    if (!component.record) return;
    AreaRecord& area = *component.record;
    component.record = nullptr;
    ClearFixtures(area);
    ReleaseBody(area);
    // ClearFixtures still reports ended overlaps for this record, so the ledger may forget it only
    // afterwards, and must do so before the slot is reset and reused.
    ledger.Forget(area);
    areas.Give(area);
    areasSettled = false;
}

void PhysicsWorld::PrepareArea(AreaRecord& area, bool moved) {
    // Unless its object or one above it changed since, its place and chain are as they were.
    moved = moved && area.holder->TransformChangedSince(areasCheckedAt);
    // A static body of its own follows its object here, while that object is at hand.
    if (moved && area.onStaticBody) {
        Vec2 position = PlanePosition(*area.holder);
        float rotation = PlaneRotation(*area.holder);
        if (!Same(position, area.objectPosition) || !Same(rotation, area.objectRotation)) {
            // Several areas can share this static body. FollowObject compares with the body's own
            // record, so the first area moves it and the others find it in place.
            area.objectPosition = position;
            area.objectRotation = rotation;
            FollowObject(*area.body);
        }
    }
    if (!area.dirty && moved && !ChainIntact(area)) area.dirty = true;
    if (!area.dirty) {
        // Without a body there is nothing to keep up to date. This is an area under a disabled
        // PhysicsBody; when that is enabled again, its object is in the chain and
        // DirtyAreasOfNewBodies marks the area.
        if (!area.body) return;
        const PhysicsArea& c = *area.component;
        if (c.trigger == c.builtTrigger && c.ShapeUnchanged() && (!moved || PoseUnchanged(area)))
            return;
    }
    Rebuild(area);
}

// A child area that code moves gets its fixtures made again on the same body: a compound body
// keeps one mass, and the ledger keeps the contacts that go on across the rebuild.
void PhysicsWorld::Rebuild(AreaRecord& area) {
    ClearFixtures(area);
    BodyRecord* body = Resolve(area);
    // Resolve has run before the old body is let go, so a static body that is still the right one
    // is kept, not destroyed with its last area and made anew.
    if (body != area.body) {
        ReleaseBody(area);
        area.body = body;
        if (body) {
            area.nextOnBody = body->firstArea;
            body->firstArea = &area;
        }
    }
    area.dirty = false;
    area.onStaticBody = body && !body->component;
    if (!body) return;
    area.objectPosition = body->objectPosition;
    area.objectRotation = body->objectRotation;
    PhysicsArea& component = *area.component;
    area.pose = PoseInBody(area);
    scratch.clear();
    component.Shapes(scratch);
    component.NoteShape();
    component.builtTrigger = component.trigger;
    CreateFixtures(area, scratch, *body->body);
    // The new fixtures change what the mass is spread over. ApplyMass runs after all areas are
    // done, so a body with several rebuilt areas is reset once.
    body->massDirty = true;
    if (body->type != BodyType::Dynamic) MarkMoved(*body);
}

BodyRecord* PhysicsWorld::Resolve(AreaRecord& area) {
    area.chain.clear();
    SceneObject& holder = *area.holder;
    for (SceneObject* object = &holder; object; object = object->Parent()) {
        area.chain.push_back(object);
        if (PhysicsBody* component = object->GetComponent<PhysicsBody>()) {
            area.bodyLink = uint32_t(area.chain.size() - 1);
            area.toRoot = false;
            // The nearest PhysicsBody decides even while disabled: the area then has no body at
            // all and does not fall through to one further up.
            return component->record;  // none while it is disabled
        }
    }
    area.bodyLink = 0;
    area.toRoot = true;
    return &StaticBodyOf(holder);
}

BodyRecord& PhysicsWorld::StaticBodyOf(SceneObject& object) {
    // A new entry starts as null and is filled below. The record's component stays null, which is
    // how the other methods tell such a body from a PhysicsBody's.
    BodyRecord*& slot = staticBodies[&object];
    if (!slot) {
        slot = &bodyRecords.Take();
        slot->object = &object;
        CreateBody(*slot, BodyType::Static);
    }
    return *slot;
}

void PhysicsWorld::ClearFixtures(AreaRecord& area) {
    for (FixtureLink& link : area.fixtures) {
        // The overlap lists of other fixtures point at this one, so they are cleared while it
        // still exists.
        overlaps.Drop(link);
        area.body->body->DestroyFixture(link.fixture);
        area.body->massFromShapes = false;
    }
    area.fixtures.clear();
    if (area.body) area.body->massDirty = true;
}

void PhysicsWorld::ReleaseBody(AreaRecord& area) {
    BodyRecord* body = area.body;
    area.body = nullptr;
    if (!body) return;
    // Walking the links themselves, not the records, makes removing the first area the same as
    // removing a later one. The area must be on this list, or the walk runs off its end.
    AreaRecord** link = &body->firstArea;
    while (*link != &area)
        link = &(*link)->nextOnBody;
    *link = area.nextOnBody;
    area.nextOnBody = nullptr;
    if (!body->firstArea && !body->component) EraseBody(*body);
}

// ---- Frame -------------------------------------------------------------------------------------

void PhysicsWorld::MarkMoved(BodyRecord& body) {
    // The flag keeps a body in the list once, however many of its areas were rebuilt.
    if (!body.moved) movedBodies.push_back(&body);
    body.moved = true;
}

void PhysicsWorld::FixedStep(float step) {
    // Game code runs within a step only as its contacts are delivered, after the passes below, so
    // no PhysicsBody goes out during them (a static body may, but these lists leave those out).
    if (!goneBodies.empty()) SweepGoneBodies();
    if (!newBodyObjects.empty()) DirtyAreasOfNewBodies();
    for (BodyRecord* body : bodies)
        PrepareBody(*body);
    bool moved = SceneObject::LatestTransformRevision() != areasCheckedAt;
    if (areasSettled && !moved) {
        // With no transform changed and no area or body added or removed, only component fields
        // can differ. Rebuild leaves this list alone, so the loop may go on; the cleared flag
        // makes the next step fill it afresh.
        for (PhysicsArea* component : settledAreas) {
            if (component->trigger == component->builtTrigger && component->ShapeUnchanged())
                continue;
            Rebuild(*component->record);
            areasSettled = false;
        }
    } else {
        settledAreas.clear();
        areas.ForEach([this, moved](AreaRecord& area) {
            if (!area.component) return;
            PrepareArea(area, moved);
            if (!area.dirty && area.body) settledAreas.push_back(area.component);
        });
        areasSettled = true;
    }
    if (movingChanged) {
        moving.clear();
        for (BodyRecord* body : bodies)
            if (body->type != BodyType::Static) moving.push_back(body);
        movingChanged = false;
    }
    for (BodyRecord* body : moving)
        if (body->massDirty) ApplyMass(*body);
    world->Step(step, kVelocityIterations, kPositionIterations);
    for (BodyRecord* body : moving)
        WriteBack(*body);
    // Read after the write-back, so that the motion written above does not count as a change at
    // the next step.
    areasCheckedAt = SceneObject::LatestTransformRevision();
    // Worked out only if some body needs the overlap pass; it lets Refresh skip searches for solid
    // static areas.
    bool kinematicBodies =
        !movedBodies.empty() && std::any_of(moving.begin(), moving.end(), [](const BodyRecord* b) {
            return b->type == BodyType::Kinematic;
        });
    for (BodyRecord* body : movedBodies) {
        body->moved = false;
        if (body->type != BodyType::Dynamic) overlaps.Refresh(*body->body, kinematicBodies);
    }
    movedBodies.clear();
    ledger.Deliver();
}

void PhysicsWorld::ObjectDestroyed(SceneObject& object) {
    // Takes out every entry for the object, which has several if its body was added more than once
    // since the last step. A later object at the same address is then not mistaken for it.
    std::erase(newBodyObjects, &object);
    ledger.ObjectDestroyed(object);
}

}  // namespace rpg
