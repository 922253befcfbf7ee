#include "engine/SmallObjectPool.h"

#include <sanitizer/asan_interface.h>

#include <new>
#include <vector>

namespace rpg::SmallObjectPool {

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kLargest = 1024;  // bigger objects go to the ordinary heap
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Pool {
    SizeClass classes[kLargest / kGranule + 1];
    std::vector<void*> slabs;  // kept for the program's life
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: objects may outlive static destruction
    return *pool;
}

size_t ClassOf(size_t size) {
    return (size + kGranule - 1) / kGranule;
}

}  // namespace

void* Allocate(size_t size) {
    if (size > kLargest) return ::operator new(size);
    Pool& pool = ThePool();
    SizeClass& sizeClass = pool.classes[ClassOf(size)];
    if (FreeSlot* slot = sizeClass.free) {
        ASAN_UNPOISON_MEMORY_REGION(slot, ClassOf(size) * kGranule);
        sizeClass.free = slot->next;
        return slot;
    }
    size_t slotBytes = ClassOf(size) * kGranule;
    if (size_t(sizeClass.end - sizeClass.cursor) < slotBytes) {
        // Cache-line aligned, so that small components do not straddle two lines.
        pool.slabs.push_back(::operator new(kSlabBytes, std::align_val_t(64)));
        sizeClass.cursor = static_cast<char*>(pool.slabs.back());
        sizeClass.end = sizeClass.cursor + kSlabBytes;
    }
    void* slot = sizeClass.cursor;
    sizeClass.cursor += slotBytes;
    return slot;
}

void Free(void* pointer, size_t size) {
    if (!pointer) return;
    if (size > kLargest) {
        ::operator delete(pointer);
        return;
    }
    SizeClass& sizeClass = ThePool().classes[ClassOf(size)];
    auto* slot = static_cast<FreeSlot*>(pointer);
    slot->next = sizeClass.free;
    sizeClass.free = slot;
    // A freed slot is off limits until it is handed out again, so that the address sanitizer
    // reports a use after free here as it would on the ordinary heap.
    ASAN_POISON_MEMORY_REGION(slot, ClassOf(size) * kGranule);
}

}  // namespace rpg::SmallObjectPool
