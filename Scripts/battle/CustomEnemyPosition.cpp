/*
 * Places enemies according to how many the battle has. At start, each one counts the enemies in
 * the battler list, finds its own place among them and moves its parent slot, not itself, to the
 * matching position.
 */
#include "Scripts/battle/CustomEnemyPosition.h"

#include "Scripts/battle/BattleManager.h"

namespace rpg {

RPG_COMPONENT(CustomEnemyPosition);

void CustomEnemyPosition::Describe(ClassBuilder<CustomEnemyPosition>& c) {
    c.Field("positionSets", &CustomEnemyPosition::positionSets);
    c.Operation("ApplyCustomPosition", &CustomEnemyPosition::ApplyCustomPosition);
}

void CustomEnemyPosition::OnStart() {
    ApplyCustomPosition();
}

void CustomEnemyPosition::ApplyCustomPosition() {
    const BattleManager* battle = BattleManager::instance;
    if (!battle) return;
    const BattleCharacter* self = Owner().GetComponent<BattleCharacter>();
    size_t count = 0;
    int place = -1;
    for (const Ref<BattleCharacter>& battler : battle->activeBattlers) {
        if (!battler || battler->character) continue;
        if (battler.Get() == self) place = int(count);
        ++count;
    }
    // The third of four enemies reads positionSets[3].positions[2]; without such an entry the slot
    // stays put.
    if (count == 0 || positionSets.size() < count || place < 0) return;
    const std::vector<Vec3>& positions = positionSets[count - 1].positions;
    if (size_t(place) >= positions.size()) return;
    if (SceneObject* slot = Owner().Parent()) slot->SetLocalPosition(positions[size_t(place)]);
}

}  // namespace rpg
