#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace rpg {

class Engine;
class ComponentClass;

// Memory from the small-object slabs, for the component list every object holds: a map's
// instances make hundreds of them at once.
void* SlabAllocate(size_t bytes);
void SlabFree(void* pointer, size_t bytes);

template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(SlabAllocate(count * sizeof(T))); }
    void deallocate(T* pointer, size_t count) { SlabFree(pointer, count * sizeof(T)); }
    bool operator==(const SlabAllocator&) const = default;
};

// A named node of a scene: tag, active flag, place in the hierarchy, transform and components.
// Objects are made by the engine (scene files, templates, Objects::Create); a template's objects
// are never active and only serve to be read and copied.
class SceneObject final : public Object {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;
    // From the small-object slabs, as components are: a map's instances sit together.
    static void* operator new(size_t size);
    static void operator delete(void* pointer, size_t size);

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Own flag, and the effective one that also needs every parent active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(SceneObject* newParent, bool keepWorldTransform = true);
    const std::vector<SceneObject*>& Children() const { return children; }
    // A descendant by a path of names separated by '/', or nullptr.
    SceneObject* FindChild(std::string_view path) const;
    SceneObject* Root();
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // The names from the root down, "Canvas/Menu/Button".
    std::string Path() const;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 position) {
        localPosition = position;
        TransformChanged();
    }
    float LocalRotation() const { return localRotation; }  // degrees about z
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        TransformChanged();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale) {
        localScale = scale;
        TransformChanged();
    }
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 Scale() const;  // the product of the scales up the hierarchy
    // Position(), Rotation() and Scale() at once, in one walk up the hierarchy.
    void WorldPose(Vec3& position, float& rotation, Vec3& scale) const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Revisions of transforms count up across all objects: every setter of the transform, a new
    // parent and a new object take the next one, so that whoever keeps a world transform can
    // tell cheaply whether it may have changed.
    uint64_t TransformRevision() const { return transformRevision; }
    static uint64_t LatestTransformRevision() { return latestTransformRevision; }
    // Whether this object or one of its parents took a revision after `revision`: found by
    // walking up, without computing a world transform.
    bool TransformChangedSince(uint64_t revision) const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (o->transformRevision > revision) return true;
        return false;
    }

    // Revisions of the hierarchy count up across all objects: an object joining or leaving a
    // parent or the roots, moving among its siblings or changing its effective active flag takes
    // the next one, and so do all its parents (for a move, the parents it left and those it
    // joined). Whoever keeps what it found by walking a subtree (the widgets below a canvas) can
    // tell from the subtree's root alone whether anything in it changed.
    uint64_t HierarchyRevision() const { return hierarchyRevision; }
    // Counts up whenever an object gets a new parent or a new place among its siblings: while it
    // stands, a walk of the hierarchy meets the objects that stay in the same order.
    static uint64_t OrderRevision() { return latestOrderRevision; }

    using ComponentList =
        std::vector<std::unique_ptr<Component>, SlabAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return components; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (T* t = As<T>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (T* t = As<T>(c.get()); t && !c->destroyed) found.push_back(t);
        return found;
    }
    // This object's component first, then its descendants' in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy && !isTemplate) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(includeInactive, [&found](Component* c) {
            if (T* t = As<T>(c)) found.push_back(t);
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    Component* GetComponent(std::string_view className) const;

    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        AttachComponent(std::move(component), ClassOf(typeid(T)));
        return raw;
    }
    Component* AddComponent(const ComponentClass& componentClass);

    // Survives scene changes from now on (the whole tree of its root).
    void KeepAcrossScenes();
    bool KeptAcrossScenes() const;
    bool IsTemplate() const { return isTemplate; }
    Engine& GetEngine() const { return engine; }

  private:
    friend class Engine;
    // The component as a T, or nullptr. A final class needs no walk up the hierarchy: the
    // component is of that very type or it is not one.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }
    static const ComponentClass& ClassOf(std::type_index type);
    void AttachComponent(std::unique_ptr<Component> component,
                         const ComponentClass& componentClass);
    void CollectInChildren(bool includeInactive,
                           const std::function<void(Component*)>& visit) const;
    void UpdateActiveInHierarchy();
    void TransformChanged() { transformRevision = ++latestTransformRevision; }
    // A change at `at` (nullptr: among the roots).
    static void HierarchyChanged(SceneObject* at) {
        ++latestHierarchyRevision;
        for (SceneObject* o = at; o; o = o->parent)
            o->hierarchyRevision = latestHierarchyRevision;
    }
    static void OrderChanged() { ++latestOrderRevision; }

    Engine& engine;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool created = false;  // OnCreate has run for its components
    bool isTemplate = false;
    bool held = false;  // a tree being loaded or copied: inactive until released
    bool keep = false;
    bool destroyed = false;
    // Side by side, as the physics step reads the revisions of many objects.
    SceneObject* parent = nullptr;
    uint64_t transformRevision = ++latestTransformRevision;
    uint64_t hierarchyRevision = 0;
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    std::vector<SceneObject*> children;
    inline static uint64_t latestTransformRevision = 0;
    inline static uint64_t latestHierarchyRevision = 0;
    inline static uint64_t latestOrderRevision = 0;
    ComponentList components;
};

}  // namespace rpg
