/*
 * Ties a component to the object pool for its memory, and to the engine for enabling and
 * sequences, which it reaches only while its owner is active in the hierarchy.
 */
#include "platform/Component.h"

#include "engine/Engine.h"
#include "engine/SmallObjectPool.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

const std::string& Contact::OtherTag() const {
    return other.Tag();
}

Component::~Component() = default;

void* Component::operator new(size_t size) {
    return SmallObjectPool::Allocate(size);
}

void Component::operator delete(void* pointer, size_t size) {
    SmallObjectPool::Free(pointer, size);
}

void Component::SetEnabled(bool enable) {
    if (enabled == enable) return;
    enabled = enable;
    // On an inactive object the new flag is kept, but no hook runs here.
    if (!owner || !owner->ActiveInHierarchy()) return;
    if (enable) {
        owner->GetEngine().ComponentEnabled(*this);
    } else if (enableCalled) {
        // Already cleared when OnDisable runs; a component whose enabling was never called gets no
        // OnDisable.
        enableCalled = false;
        OnDisable();
    }
}

void Component::StartSequence(Sequence sequence) {
    if (!owner || !owner->ActiveInHierarchy()) {
        Log::Warning("A sequence cannot start on the inactive object \"" +
                         (owner ? owner->Path() : std::string("?")) + "\"",
                     this);
        return;
    }
    owner->GetEngine().Sequences().Start(*this, std::move(sequence));
}

}  // namespace rpg
