#include "Scripts/battle/AttackEffect.h"

#include "Scripts/common/Sound.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(AttackEffect);

void AttackEffect::Describe(ClassBuilder<AttackEffect>& c) {
    c.Field("effectLength", &AttackEffect::effectLength)
        .Field("soundEffect", &AttackEffect::soundEffect);
}

// Start-up runs in the effect's first frame, which its lifetime counts from.
void AttackEffect::OnStart() {
    PlaySound(soundEffect);
    Objects::Destroy(&Owner(), effectLength);
}

}  // namespace rpg
