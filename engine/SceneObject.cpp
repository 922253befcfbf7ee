/*
 * Keeps the tree of scene objects: parent and child links, local and world transforms, components,
 * and the effective active flag that drives component callbacks. An object stores only its local
 * pose, and world values are worked out through the parents on each request. Changes of activity,
 * parent or components meet in UpdateActiveInHierarchy and AttachComponent, which call OnCreate
 * before a component is reported enabled to the engine. Those callbacks may change the tree again,
 * so loops that run them go by index and look at the current state afresh.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/SmallObjectPool.h"
#include "platform/Log.h"
#include "platform/Reflection.h"

namespace rpg {

namespace {

// Turns about the z axis and leaves z alone: 90 degrees takes (1, 0) to about (0, 1). Zero degrees
// returns v exactly, with no rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vec3 MultiplyEach(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// A zero divisor gives 0 instead of infinity or NaN, so a parent flattened to scale 0 on an axis
// yields 0 for it.
Vec3 DivideEach(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0 : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

void* SlabAllocate(size_t bytes) {
    return SmallObjectPool::Allocate(bytes);
}

void SlabFree(void* pointer, size_t bytes) {
    SmallObjectPool::Free(pointer, bytes);
}

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine(engine), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void* SceneObject::operator new(size_t size) {
    return SmallObjectPool::Allocate(size);
}

void SceneObject::operator delete(void* pointer, size_t size) {
    SmallObjectPool::Free(pointer, size);
}

// Sets only the object's own wish; whether it is really active also depends on the parents and on
// the flags tested below.
void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    UpdateActiveInHierarchy();
}

// Recomputes the effective flag down the tree and calls the callbacks of what changed.
void SceneObject::UpdateActiveInHierarchy() {
    // A root has nothing above it to switch it off, so its missing parent counts as active.
    bool parentActive = parent ? parent->activeInHierarchy : true;
    bool now = activeSelf && parentActive && !held && !isTemplate && !destroyed;
    // Unchanged here, unchanged below: every change of a flag updates its own object, so the
    // objects below already follow this one (a hidden menu is not walked when its screen shows).
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    HierarchyChanged(this);
    // Copied to all components before any callback runs, so that a callback asking another
    // component sees the new state.
    for (auto& component : components)
        component->ownerActive = now;
    if (now) {
        if (!created) {
            // Set before the loop, so that a callback that switches the object off and on again
            // does not start a second round of OnCreate.
            created = true;
            // Components added by OnCreate of an earlier one get their OnCreate when added.
            for (size_t i = 0; i < components.size(); ++i) {
                Component& c = *components[i];
                if (c.destroyed || c.createCalled) continue;
                c.createCalled = true;
                c.OnCreate();
            }
        }
        // A separate loop, so OnCreate has run for the components here before the first is
        // enabled. It stops as soon as a callback deactivates the object.
        for (size_t i = 0; i < components.size() && activeInHierarchy; ++i)
            engine.ComponentEnabled(*components[i]);
    } else {
        for (auto& component : components) {
            if (component->enableCalled) {
                // Cleared before the call, so a nested change of activity cannot disable the
                // component twice. Those not marked as enabled get no OnDisable.
                component->enableCalled = false;
                component->OnDisable();
            }
        }
        engine.ObjectDeactivated(*this);
    }
    // A callback may have changed the flag again; children follow the latest state. Callbacks
    // may change the children too: those of now are kept on a stack that every level shares, so
    // that showing a screen allocates nothing per object.
    static std::vector<SceneObject*> pending;
    size_t first = pending.size(), count = children.size();
    pending.insert(pending.end(), children.begin(), children.end());
    // Deeper levels append to the same vector and may move its storage, so entries are reached by
    // index and not by iterator. If 3 entries are waiting and this object has 2 children, it uses
    // places 3 and 4 and then cuts back to 3.
    for (size_t i = first; i < first + count; ++i)
        pending[i]->UpdateActiveInHierarchy();
    pending.resize(first);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldTransform) {
    if (newParent == parent) return;
    // Walks up from the new parent. Meeting this object on the way, or at the start, would close a
    // loop, and every walk to the root would then run forever.
    for (SceneObject* p = newParent; p; p = p->parent) {
        if (p == this) {
            Log::Error("Cannot make \"" + name + "\" a child of its own descendant", this);
            return;
        }
    }
    // The world pose has to be read before the link changes, since it is computed through the old
    // parent.
    Vec3 worldPosition, worldScale;
    float worldRotation = 0;
    if (keepWorldTransform) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = Scale();
    }
    SceneObject* oldParent = parent;
    if (parent) std::erase(parent->children, this);
    HierarchyChanged(parent);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    TransformChanged();
    HierarchyChanged(this);
    OrderChanged();
    engine.ParentChanged(*this, oldParent);
    if (keepWorldTransform) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides out the new parent's scale: a world scale of 4 under a parent of 2 becomes a
        // local 2.
        localScale = parent ? DivideEach(worldScale, parent->Scale()) : worldScale;
    }
    // Comes last, so callbacks set off by the new parent's activity find the object linked and in
    // its final pose.
    UpdateActiveInHierarchy();
}

// Follows names separated by '/', one level of direct children for each, and takes the first child
// of that name. An empty path gives the object itself, and a part without a match ends the search
// with null.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : current->children) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::Root() {
    SceneObject* root = this;
    while (root->parent)
        root = root->parent;
    return root;
}

size_t SceneObject::SiblingIndex() const {
    // Roots have no parent to list them, so their order is that of the engine's list.
    const auto& siblings = parent ? parent->children : engine.Roots();
    return size_t(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent) return;
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // The index counts places after the object has been taken out: in [A, B, C], moving A to 2
    // gives [B, C, A]. A larger index puts it last.
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), this);
    HierarchyChanged(parent);
    OrderChanged();
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

// Each computed as Position(), Rotation() and Scale() define it, bit for bit: asking for them one
// by one at every level walks the hierarchy once per level.
void SceneObject::WorldPose(Vec3& position, float& rotation, Vec3& scale) const {
    if (!parent) {
        position = localPosition;
        rotation = localRotation;
        scale = localScale;
        return;
    }
    parent->WorldPose(position, rotation, scale);
    // At this point scale and rotation are still the parent's, which is what a local position is
    // measured in. The object's own are folded in afterwards, so these three lines must keep their
    // order.
    position = position + Rotate(MultiplyEach(localPosition, scale), rotation);
    rotation = rotation + localRotation;
    scale = MultiplyEach(scale, localScale);
}

Vec3 SceneObject::Position() const {
    if (!parent) return localPosition;
    return parent->TransformPoint(localPosition);
}

void SceneObject::SetPosition(Vec3 position) {
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    TransformChanged();
}

float SceneObject::Rotation() const {
    return parent ? parent->Rotation() + localRotation : localRotation;
}

void SceneObject::SetRotation(float degrees) {
    // Under a parent turned by 30 degrees, a world angle of 90 is stored as 60. Angles are not
    // wrapped to one turn.
    localRotation = parent ? degrees - parent->Rotation() : degrees;
    TransformChanged();
}

Vec3 SceneObject::Scale() const {
    return parent ? MultiplyEach(parent->Scale(), localScale) : localScale;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 position, scale;
    float rotation = 0;
    WorldPose(position, rotation, scale);
    return position + Rotate(MultiplyEach(local, scale), rotation);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse: first the position, then the rotation, then the scale.
    return DivideEach(Rotate(world - Position(), -Rotation()), Scale());
}

Component* SceneObject::GetComponent(std::string_view className) const {
    for (auto& c : components)
        if (!c->destroyed && c->Class().name == className) return c.get();
    return nullptr;
}

Component* SceneObject::AddComponent(const ComponentClass& componentClass) {
    // Classes made by ComponentClasses::Ensure have no create function set there, so a type known
    // only that way cannot be added by its class.
    if (!componentClass.create) return nullptr;
    auto component = componentClass.create();
    Component* raw = component.get();
    AttachComponent(std::move(component), componentClass);
    return raw;
}

const ComponentClass& SceneObject::ClassOf(std::type_index type) {
    return ComponentClasses::Ensure(type);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component,
                                  const ComponentClass& componentClass) {
    // The component itself does not move when its unique_ptr goes into the list, so this reference
    // stays good to the end, even if OnCreate adds more components.
    Component& c = *component;
    c.owner = this;
    c.componentClass = &componentClass;
    c.creationOrder = engine.NextCreationOrder();
    c.ownerActive = activeInHierarchy;
    components.push_back(std::move(component));
    // Owner, class and order are set by now, so OnCreate can use them. On an object that has not
    // yet been active, OnCreate waits for UpdateActiveInHierarchy.
    if (activeInHierarchy) {
        c.createCalled = true;
        c.OnCreate();
        // Asked again because OnCreate may have deactivated the object.
        if (activeInHierarchy) engine.ComponentEnabled(c);
    }
}

// Visits an object's own components before those of its children. Unless inactive ones are wanted,
// an inactive object ends the search for everything below it too; a template passes although its
// active flag is always off.
void SceneObject::CollectInChildren(bool includeInactive,
                                    const std::function<void(Component*)>& visit) const {
    if (!includeInactive && !activeInHierarchy && !isTemplate) return;
    for (auto& c : components)
        if (!c->destroyed) visit(c.get());
    for (SceneObject* child : children)
        child->CollectInChildren(includeInactive, visit);
}

// The flag goes on the root, so asking for one object keeps its whole tree.
void SceneObject::KeepAcrossScenes() {
    SceneObject* root = this;
    while (root->parent)
        root = root->parent;
    root->keep = true;
}

bool SceneObject::KeptAcrossScenes() const {
    // Read from the present root, so an object moved under another tree follows that tree's flag.
    const SceneObject* root = this;
    while (root->parent)
        root = root->parent;
    return root->keep;
}

}  // namespace rpg
