#include "engine/SmallObjectPool.h"
#include "platform/Object.h"

namespace rpg {

void* ObjectLife::operator new(size_t size) {
    return SmallObjectPool::Allocate(size);
}

void ObjectLife::operator delete(void* pointer, size_t size) {
    SmallObjectPool::Free(pointer, size);
}

}  // namespace rpg
