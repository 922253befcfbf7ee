#pragma once

#include <cstddef>

namespace rpg {

// Components, scene objects and their lives come from size-class slabs so that those made
// together sit together in memory: the per-frame pass over them then streams through the cache
// instead of chasing the heap, and making many at once skips the general heap's bookkeeping.
namespace SmallObjectPool {
void* Allocate(size_t size);
void Free(void* pointer, size_t size);
}  // namespace SmallObjectPool

}  // namespace rpg
