#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace rpg {

class SceneObject;
class ComponentClass;

// What a contact callback learns about the other side.
struct Contact {
    SceneObject& other;
    bool trigger = false;   // one of the two areas is a trigger
    Vec2 relativeVelocity;  // solid contacts: velocity of the other body relative to this one

    const std::string& OtherTag() const;
};

// Behaviour attached to a scene object. The engine calls, in this order over an object's life:
// OnCreate (the first time the object is active), OnEnable, OnStart (before the first per-frame
// call), then every frame OnFixedStep (at each physics step), OnUpdate and OnAfterUpdate;
// OnDisable when it stops being active and enabled; OnDestroy at the end.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    // Pooled: components made together lie together, which keeps the frame loop fast.
    static void* operator new(size_t size);
    static void operator delete(void* pointer, size_t size);

    SceneObject& Owner() const { return *owner; }
    const ComponentClass& Class() const { return *componentClass; }
    uint64_t CreationOrder() const { return creationOrder; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool enable);
    // Enabled and on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const { return enabled && ownerActive && !destroyed; }

    // Runs the sequence up to its first wait, then resumes it from the frame loop. It ends with
    // the component's object (destroyed or deactivated); starting one on an inactive object
    // logs a warning and does nothing.
    void StartSequence(Sequence sequence);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    // The widget selection moved onto this component's object, or away from it.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

  private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner = nullptr;
    const ComponentClass* componentClass = nullptr;
    uint64_t creationOrder = 0;
    // The rank of its class among the classes with per-frame callbacks that started in this
    // engine. Small, so that the fields above and a derived class's first few fields share one
    // cache line.
    uint16_t frameRank = 0;
    bool enabled = true;
    bool ownerActive = false;   // mirrors the owner's effective active flag
    bool createCalled = false;  // OnCreate ran, so OnDestroy will
    bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool destroyed = false;
};

}  // namespace rpg
