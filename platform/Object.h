#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace rpg {

class Object;

// Shared by an object and every reference to it; cleared when the object goes away, so a
// reference never dangles: it turns empty instead. Counted by hand: the game runs on one thread.
struct ObjectLife {
    Object* object = nullptr;
    uint32_t holders = 1;  // the object itself and every reference

    void Hold() { ++holders; }
    void Release() {
        if (--holders == 0) delete this;
    }

    // From the small-object slabs, as components are.
    static void* operator new(size_t size);
    static void operator delete(void* pointer, size_t size);
};

// Base of everything a reference can point at: scene objects and components.
class Object {
  public:
    Object() = default;
    virtual ~Object() {
        if (!life) return;
        life->object = nullptr;
        life->Release();
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Made when something first refers to the object: most objects of a scene never are.
    ObjectLife* Life() const { return life ? life : MakeLife(); }
    // The references to it that are held now.
    uint32_t Referrers() const { return life ? life->holders - 1 : 0; }

  private:
    ObjectLife* MakeLife() const;

    mutable ObjectLife* life = nullptr;
};

// A weak, checked reference to an object or component. It reads as empty once its target is
// destroyed, which lets game code test references the way scene data expects.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life(target ? static_cast<const Object*>(target)->Life() : nullptr) {
        if (life) life->Hold();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : life(other.life) {
        if (life) life->Hold();
    }
    Ref(Ref&& other) noexcept : life(other.life) { other.life = nullptr; }
    Ref& operator=(Ref other) noexcept {
        std::swap(life, other.life);
        return *this;
    }
    ~Ref() {
        if (life) life->Release();
    }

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
    ObjectLife* life = nullptr;
};

}  // namespace rpg
