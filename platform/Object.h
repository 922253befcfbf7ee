#pragma once

#include <cstdint>
#include <memory>

namespace rpg {

class Object;

// Shared by an object and every reference to it; cleared when the object goes away, so a
// reference never dangles: it turns empty instead.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything a reference can point at: scene objects and components.
class Object {
  public:
    Object() : life(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { life->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life; }

  private:
    std::shared_ptr<ObjectLife> life;
};

// A weak, checked reference to an object or component. It reads as empty once its target is
// destroyed, which lets game code test references the way scene data expects.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life && life->object ? static_cast<T*>(life->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    // A non-const pointer parameter keeps these better matches than the built-in comparison.
    bool operator==(T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    std::shared_ptr<ObjectLife> life;
};

}  // namespace rpg
