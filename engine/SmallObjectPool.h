#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>

namespace rpg {

// Components, scene objects and their lives come from size-class slabs so that those made
// together sit together in memory: the per-frame pass over them then streams through the cache
// instead of chasing the heap, and making many at once skips the general heap's bookkeeping.
namespace SmallObjectPool {

constexpr size_t kGranule = 16;
constexpr size_t kLargest = 1024;  // bigger objects go to the ordinary heap

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

// Constant-initialised and never destroyed, so that the hot path reaches it without a guard and
// objects may still come and go during static destruction.
extern constinit SizeClass classes[kLargest / kGranule + 1];

constexpr size_t ClassOf(size_t size) {
    return (size + kGranule - 1) / kGranule;
}

// Out of line: the rare call that starts a slab for its class.
void* AllocateFromNewSlab(SizeClass& sizeClass, size_t slotBytes);

inline void* Allocate(size_t size) {
    if (size > kLargest) return ::operator new(size);
    size_t slotBytes = ClassOf(size) * kGranule;
    SizeClass& sizeClass = classes[ClassOf(size)];
    if (FreeSlot* slot = sizeClass.free) {
        ASAN_UNPOISON_MEMORY_REGION(slot, slotBytes);
        sizeClass.free = slot->next;
        return slot;
    }
    if (size_t(sizeClass.end - sizeClass.cursor) < slotBytes)
        return AllocateFromNewSlab(sizeClass, slotBytes);
    void* slot = sizeClass.cursor;
    sizeClass.cursor += slotBytes;
    return slot;
}

inline void Free(void* pointer, size_t size) {
    if (!pointer) return;
    if (size > kLargest) return ::operator delete(pointer);
    SizeClass& sizeClass = classes[ClassOf(size)];
    auto* slot = static_cast<FreeSlot*>(pointer);
    slot->next = sizeClass.free;
    sizeClass.free = slot;
    // A freed slot is off limits until it is handed out again, so that the address sanitizer
    // reports a use after free here as it would on the ordinary heap.
    ASAN_POISON_MEMORY_REGION(slot, ClassOf(size) * kGranule);
}

}  // namespace SmallObjectPool

}  // namespace rpg
