#pragma once

#include <box2d/box2d.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/physics/InlineList.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace rpg {

struct AreaRecord;

// Where an area's object sits in its body's frame (the body object's position and rotation,
// without its scale, which goes into the shapes).
struct AreaPose {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
};

// A body in the world: a PhysicsBody, or the static body of an object whose areas have none.
// Its fields are ordered to leave no padding: a record fills two cache lines and no more.
struct BodyRecord {
    PhysicsBody* component = nullptr;  // none for the static body of a bodiless object
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    BodyType type = BodyType::Static;
    bool massDirty = false;
    // Box2D reset the mass data from the shapes as the last solid one went on, and nothing that
    // goes into that reset changed since: a second reset would come out the same.
    bool massFromShapes = false;
    bool moved = false;  // since the last trigger overlap pass
    bool gone = false;   // taken out, and waiting to leave the step's lists
    // The object's pose and the body's when they last agreed, and the latest transform revision
    // then.
    uint64_t objectRevision = 0;
    Vec2 objectPosition;
    float objectRotation = 0;
    float bodyAngle = 0;
    b2Vec2 bodyPosition{0, 0};
    Vec2 stepVelocity;  // at the start of the last step

    // The component's fields as last seen, and the mass in effect.
    bool freezeX = false, freezeY = false, freezeRotation = false;
    float linearDamping = 0, mass = 1, massInEffect = 1;
    b2Joint* freezeJoint = nullptr;
    b2Vec2 anchor{0, 0};  // where the frozen axes hold
    Vec2 velocity;        // asked for before the body was built
    int depth = 0;        // in the hierarchy: parents write their motion back before their children
    AreaRecord* firstArea = nullptr;  // the areas built on it, linked through their nextOnBody
};
static_assert(sizeof(BodyRecord) <= 128);

// What a fixture's user data points at.
struct FixtureLink {
    AreaRecord* area = nullptr;
    b2Fixture* fixture = nullptr;
    std::vector<b2Fixture*> overlaps;  // partners found by the trigger overlap pass
};

struct AreaRecord {
    PhysicsArea* component = nullptr;
    SceneObject* holder = nullptr;  // the area's object
    BodyRecord* body = nullptr;     // none while its PhysicsBody is disabled
    AreaRecord* nextOnBody = nullptr;
    uint32_t bodyLink = 0;  // the place of the body's object in the chain
    bool dirty = true;
    bool toRoot = false;
    bool onStaticBody = false;  // the static body of its own object, which it tells to follow
    AreaPose pose;
    // The object's position when the area last looked, for a static body of its own.
    Vec2 objectPosition;
    float objectRotation = 0;
    // The area's object first, then its ancestors up to its body's object, or up to the root when
    // it has none: the nearest body can change only when one of these links does.
    InlineList<SceneObject*, 4> chain;
    // Made all at once with room reserved, so the user data pointing into it stays put.
    InlineList<FixtureLink, 1> fixtures;

    uint64_t Key() const { return component->CreationOrder(); }
};

inline FixtureLink& LinkOf(b2Fixture& fixture) {
    return *reinterpret_cast<FixtureLink*>(fixture.GetUserData().pointer);
}

// Changes are found by comparing bits, so that a value that is not a number counts as unchanged
// and its fault is reported once.
inline bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool Same(Vec2 a, Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}
inline bool Same(b2Vec2 a, b2Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}

inline b2Vec2 ToBox2d(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromBox2d(b2Vec2 v) {
    return {v.x, v.y};
}
inline float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
inline float Degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}
// An object's world position and rotation, without a call for the objects at the top.
inline Vec2 PlanePosition(const SceneObject& object) {
    return object.Parent() ? object.Position().XY() : object.LocalPosition().XY();
}
inline float PlaneRotation(const SceneObject& object) {
    return object.Parent() ? object.Rotation() : object.LocalRotation();
}
inline Vec2 PlaneScale(const SceneObject& object) {
    return object.Parent() ? object.Scale().XY() : object.LocalScale().XY();
}
inline bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A number for a message, as short as it can be written exactly.
inline std::string Text(float v) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
inline std::string Text(Vec2 v) {
    return "[" + Text(v.x) + ", " + Text(v.y) + "]";
}

}  // namespace rpg
