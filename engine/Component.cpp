#include "platform/Component.h"

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace rpg {

const std::string& Contact::OtherTag() const { return other.Tag(); }

Component::~Component() = default;

void Component::SetEnabled(bool enable) {
    if (enabled == enable) return;
    enabled = enable;
    if (!owner || !owner->ActiveInHierarchy()) return;
    if (enable) {
        owner->GetEngine().ComponentEnabled(*this);
    } else if (enableCalled) {
        enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner && owner->ActiveInHierarchy();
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
