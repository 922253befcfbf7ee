/*
 * Turns an area's shapes into Box2D fixtures placed in the frame of its body. PoseInBody folds the
 * local transforms between the body's object and the area's object into one pose, and
 * CreateFixtures works that pose into every shape, since a Box2D body has no scale of its own.
 * CreateFixtures reads `area.pose` and does not compute it, so the pose has to be stored first,
 * and `area.body` must already be set.
 */
#include "engine/physics/AreaGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Reflection.h"

namespace rpg {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float radians = Radians(degrees), c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// What the shape lacks, or nothing.
std::string Fault(const AreaShape& shape) {
    if (!Finite(shape.center)) return "a position of finite numbers, got " + Text(shape.center);
    // Negated comparisons also catch NaN, which is not above 0.
    if (shape.circle && !(shape.radius > 0 && std::isfinite(shape.radius)))
        return "a radius above 0, got " + Text(shape.radius);
    if (!shape.circle && !(shape.size.x > 0 && shape.size.y > 0 && Finite(shape.size)))
        return "a width and height above 0, got " + Text(shape.size);
    return "";
}

void Report(const AreaRecord& area, const std::vector<AreaShape>& shapes, size_t index,
            const std::string& lacks) {
    std::string piece = shapes[index].circle ? "circle" : "box";
    // A lone box reads "its box"; among several, index 2 reads "box 2", counted from 0.
    piece = shapes.size() == 1 ? "its " + piece : piece + " " + std::to_string(index);
    const PhysicsArea& component = *area.component;
    Log::Error(component.Class().name + " on \"" + component.Owner().Path() + "\": " + piece +
                   " needs " + lacks + "; it is left out",
               &component);
}

}  // namespace

AreaPose PoseInBody(const AreaRecord& area) {
    AreaPose pose;
    // The area sits on the body's own object, whose position and rotation the body already
    // carries, so only the scale is left.
    if (area.bodyLink == 0) {
        pose.scale = PlaneScale(*area.holder);
        return pose;
    }
    pose.scale = PlaneScale(*area.chain[area.bodyLink]);
    // Goes down from the link below the body's object to the area's own object at 0. Position
    // comes first because a link's offset is turned and scaled by its ancestors, not by itself:
    // with scale [2, 2] and rotation 90 so far, a local position of [1, 0] adds [0, 2].
    for (size_t i = area.bodyLink; i-- > 0;) {
        const SceneObject& link = *area.chain[i];
        pose.position += Rotate(Times(link.LocalPosition().XY(), pose.scale), pose.rotation);
        pose.rotation += link.LocalRotation();
        pose.scale = Times(pose.scale, link.LocalScale().XY());
    }
    return pose;
}

bool SamePose(const AreaPose& a, const AreaPose& b) {
    return Same(a.position, b.position) && Same(a.rotation, b.rotation) && Same(a.scale, b.scale);
}

void CreateFixtures(AreaRecord& area, const std::vector<AreaShape>& shapes, b2Body& body) {
    const AreaPose& pose = area.pose;
    bool trigger = area.component->trigger;
    // The fixtures' user data points into this list, so it must not grow while they are made.
    area.fixtures.reserve(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        const AreaShape& shape = shapes[i];
        if (std::string lacks = Fault(shape); !lacks.empty()) {
            Report(area, shapes, i, lacks);
            continue;
        }
        Vec2 center = pose.position + Rotate(Times(shape.center, pose.scale), pose.rotation);
        Vec2 half = Times(shape.size, pose.scale) * 0.5f;
        // A mirroring scale makes a half negative: size [2, 4] under scale [-1, 0.5] gives [-1,
        // 1], which becomes [1, 1].
        half = {std::abs(half.x), std::abs(half.y)};
        // A circle can't be stretched into an ellipse, so the larger axis counts: radius 1 under
        // scale [-3, 2] becomes 3.
        float radius = shape.radius * std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
        // A shape that passed Fault can still shrink to nothing under a scale of 0, or overflow,
        // so the results are checked as well.
        bool sized = shape.circle ? radius > 0 && std::isfinite(radius)
                                  : half.x > 0 && half.y > 0 && Finite(half);
        if (!sized || !Finite(center) || !std::isfinite(pose.rotation)) {
            Report(area, shapes, i,
                   "a scale and place of its object that leave it a size, got scale " +
                       Text(pose.scale));
            continue;
        }
        b2FixtureDef def;
        // CreateFixture clones the shape, so these locals need to last only until that call.
        b2CircleShape circle;
        b2PolygonShape box;
        if (shape.circle) {
            circle.m_p = ToBox2d(center);
            circle.m_radius = radius;
            def.shape = &circle;
        } else {
            box.SetAsBox(half.x, half.y, ToBox2d(center), Radians(pose.rotation));
            def.shape = &box;
        }
        def.isSensor = trigger;
        def.density = trigger ? 0.0f : 1.0f;  // the body's mass spreads over solid shapes
        def.friction = 0;                     // bodies slide along walls
        FixtureLink& link = area.fixtures.emplace_back();
        link.area = &area;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
        link.fixture = body.CreateFixture(&def);
        // Box2D resets the body's mass data when a fixture with density goes on; a trigger has
        // none, so it clears the flag.
        area.body->massFromShapes = !trigger;
    }
}

}  // namespace rpg
