#include "engine/SmallObjectPool.h"

#include <new>

namespace rpg::SmallObjectPool {

namespace {

constexpr size_t kSlabBytes = 64 * 1024;

// Every slab stays for the program's life; each begins with a link to the one made before, which
// keeps them all reachable for the leak checker.
struct SlabHeader {
    SlabHeader* previous;
};
constexpr size_t kHeaderBytes = 64;  // keeps the slots after it cache-line aligned

constinit SlabHeader* newestSlab = nullptr;

}  // namespace

constinit SizeClass classes[kLargest / kGranule + 1];

void* AllocateFromNewSlab(SizeClass& sizeClass, size_t slotBytes) {
    // Cache-line aligned, so that small components do not straddle two lines.
    auto* slab = static_cast<SlabHeader*>(::operator new(kSlabBytes, std::align_val_t(64)));
    slab->previous = newestSlab;
    newestSlab = slab;
    sizeClass.cursor = reinterpret_cast<char*>(slab) + kHeaderBytes + slotBytes;
    sizeClass.end = reinterpret_cast<char*>(slab) + kSlabBytes;
    return reinterpret_cast<char*>(slab) + kHeaderBytes;
}

}  // namespace rpg::SmallObjectPool
