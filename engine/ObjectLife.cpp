/*
 * Takes the memory of ObjectLife records from SmallObjectPool and gives it back there; MakeLife
 * creates an object's record on request.
 */
#include "engine/SmallObjectPool.h"
#include "platform/Object.h"

namespace rpg {

void* ObjectLife::operator new(size_t size) {
    return SmallObjectPool::Allocate(size);
}

void ObjectLife::operator delete(void* pointer, size_t size) {
    SmallObjectPool::Free(pointer, size);
}

ObjectLife* Object::MakeLife() const {
    life = new ObjectLife{const_cast<Object*>(this)};
    return life;
}

}  // namespace rpg
