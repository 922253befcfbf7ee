#include "Scripts/world/DestroyOverLifetime.h"

#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(DestroyOverLifetime);

void DestroyOverLifetime::Describe(ClassBuilder<DestroyOverLifetime>& c) {
    c.Field("lifetime", &DestroyOverLifetime::lifetime);
}

// The request is renewed every frame; the engine keeps the first one, so it decides.
void DestroyOverLifetime::OnUpdate() {
    Objects::Destroy(&Owner(), lifetime);
}

}  // namespace rpg
