/*
 * Shows an amount that drifts upward and then disappears. SetDamage writes the text and scatters
 * the position once, OnUpdate raises it by elapsed time, and the removal scheduled in OnStart ends
 * it.
 */
#include "Scripts/battle/DamageNumber.h"

#include <string>

#include "platform/Objects.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(DamageNumber);

void DamageNumber::Describe(ClassBuilder<DamageNumber>& c) {
    c.Field("damageText", &DamageNumber::damageText)
        .Field("lifetime", &DamageNumber::lifetime)
        .Field("moveSpeed", &DamageNumber::moveSpeed)
        .Field("placementJitter", &DamageNumber::placementJitter);
}

void DamageNumber::OnStart() {
    Objects::Destroy(&Owner(), lifetime);
}

void DamageNumber::OnUpdate() {
    Vec3 at = Owner().LocalPosition();
    at.y += moveSpeed * Time::Delta();
    Owner().SetLocalPosition(at);
}

void DamageNumber::SetDamage(int32_t damageAmount, bool critical) {
    if (Text* text = damageText)
        text->SetText(std::to_string(damageAmount) + (critical ? " Critical!" : ""));
    // Two draws add up: with a jitter of 0.5 the number lands up to 1 unit away on each axis, but
    // more often near the centre.
    Jitter();
    Jitter();
}

void DamageNumber::Jitter() {
    Vec3 at = Owner().LocalPosition();
    at.x += Random::Range(-placementJitter, placementJitter);
    at.y += Random::Range(-placementJitter, placementJitter);
    Owner().SetLocalPosition(at);
}

}  // namespace rpg
