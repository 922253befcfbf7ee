#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace rpg {

// A list that keeps its first N items inside itself and goes to the heap only past them: most
// areas have one shape and a short chain, and a scene makes hundreds of them at once. It never
// moves, so pointers to its items stay put until it grows or is cleared.
template <class T, size_t N>
class InlineList {
  public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;
    ~InlineList() {
        clear();
        if (items != Local()) std::allocator<T>().deallocate(items, capacity);
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    T& operator[](size_t i) { return items[i]; }
    const T& operator[](size_t i) const { return items[i]; }
    T& back() { return items[count - 1]; }
    const T& back() const { return items[count - 1]; }

    void reserve(size_t wanted) {
        if (wanted <= capacity) return;
        T* grown = std::allocator<T>().allocate(wanted);
        for (size_t i = 0; i < count; ++i) {
            std::construct_at(grown + i, std::move(items[i]));
            std::destroy_at(items + i);
        }
        if (items != Local()) std::allocator<T>().deallocate(items, capacity);
        items = grown;
        capacity = wanted;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (count == capacity) reserve(capacity * 2);
        return *std::construct_at(items + count++, std::forward<Args>(args)...);
    }
    void push_back(T item) { emplace_back(std::move(item)); }
    void clear() {
        std::destroy(items, items + count);
        count = 0;
    }

  private:
    T* Local() { return std::launder(reinterpret_cast<T*>(local)); }

    alignas(T) std::byte local[N * sizeof(T)];
    T* items = Local();
    size_t count = 0;
    size_t capacity = N;
};

}  // namespace rpg
