#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace rpg {

class PhysicsWorld;
struct BodyRecord;
struct AreaRecord;

// Dynamic bodies move by their velocity and are pushed by solid contacts; kinematic ones move by
// their velocity alone; static ones move only when code sets their object's position.
enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr std::string_view name = "body type";
    static constexpr std::string_view values[] = {"Dynamic", "Kinematic", "Static"};
};

// Moves its object by 2D physics, top-down and without gravity; one unit is one tile. The areas
// on its object and on descendants without a body of their own are its shapes. The fields are
// read at every physics step, so code may change them at any time, directly or through the
// operations. Positions set by code move the body at the next step; after each step the body
// moves its object.
class PhysicsBody final : public Component {
  public:
    BodyType bodyType = BodyType::Dynamic;
    // A frozen axis keeps its coordinate against pushes and velocity; code may still move it.
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezeRotation = false;
    float linearDamping = 0;
    float mass = 1;

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    void SetFreeze(bool x, bool y, bool rotation);
    void SetFreezePositionX(bool freeze) { freezePositionX = freeze; }
    void SetFreezePositionY(bool freeze) { freezePositionY = freeze; }
    void SetFreezeRotation(bool freeze) { freezeRotation = freeze; }
    void SetBodyType(BodyType type) { bodyType = type; }

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(ClassBuilder<PhysicsBody>& c);

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr;  // while it takes part
    BodyRecord* record = nullptr;
    Vec2 velocity;  // kept while it does not
};

// One convex piece of an area in its object's local units: a box, or a circle.
struct AreaShape {
    Vec2 center;
    Vec2 size;
    float radius = 0;
    bool circle = false;
};

// A shape that collides, or as a trigger only reports what overlaps it. It belongs to the
// nearest PhysicsBody on its object or above it, and without one it is static; its fields are
// read at every physics step too. Solid areas collide when one of their bodies is dynamic; a
// trigger reports every other trigger it overlaps, and a solid area unless both bodies are static.
// After each step, every component of the area's object hears OnContactEnter, then
// OnContactStay once a step, then OnContactExit (also when either side is switched off or
// destroyed), naming the object of the other area; a solid contact carries the other body's
// velocity relative to this one's as the step began, which is how hard it pushes.
class PhysicsArea : public Component {
  public:
    bool trigger = false;

    virtual void Shapes(std::vector<AreaShape>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    // Whether the shape fields are as the world last built them, and the note it takes then; the
    // check runs every step, on the component's own memory.
    virtual bool ShapeUnchanged() const = 0;
    virtual void NoteShape() = 0;

    PhysicsWorld* world = nullptr;
    AreaRecord* record = nullptr;
    bool builtTrigger = false;
};

class BoxArea final : public PhysicsArea {
  public:
    Vec2 size{1, 1};
    Vec2 offset;

    void Shapes(std::vector<AreaShape>& out) const override;
    static void Describe(ClassBuilder<BoxArea>& c);

  private:
    bool ShapeUnchanged() const override;
    void NoteShape() override;
    Vec2 builtSize, builtOffset;
};

class CircleArea final : public PhysicsArea {
  public:
    float radius = 0.5f;
    Vec2 offset;

    void Shapes(std::vector<AreaShape>& out) const override;
    static void Describe(ClassBuilder<CircleArea>& c);

  private:
    bool ShapeUnchanged() const override;
    void NoteShape() override;
    float builtRadius = 0;
    Vec2 builtOffset;
};

// Many boxes as one area: the contacts of any of them are the area's (merged tile collisions).
class BoxListArea final : public PhysicsArea {
  public:
    std::vector<Rect> boxes;

    void Shapes(std::vector<AreaShape>& out) const override;
    static void Describe(ClassBuilder<BoxListArea>& c);

  private:
    bool ShapeUnchanged() const override;
    void NoteShape() override;
    std::vector<Rect> builtBoxes;
};

}  // namespace rpg
