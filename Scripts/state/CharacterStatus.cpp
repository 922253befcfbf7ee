/*
 * Handles a party member's growth: builds the table of experience each level asks for and turns
 * gained experience into level-ups. OnStart fills the table unless it was set by hand. AddExp then
 * pays for one level at a time from it and calls LevelUp for each, which raises battle values, HP
 * and SP and may add a skill. Without a manual table, OnStart has to run before AddExp.
 */
#include "Scripts/state/CharacterStatus.h"

#include <algorithm>
#include <cmath>

#include "Scripts/state/TableEntry.h"

namespace rpg {

RPG_COMPONENT(CharacterStatus);

void CharacterStatus::Describe(ClassBuilder<CharacterStatus>& c) {
    c.Field("activeInParty", &CharacterStatus::activeInParty)
        .Field("characterName", &CharacterStatus::characterName)
        .Field("battleCharacter", &CharacterStatus::battleCharacter)
        .Field("level", &CharacterStatus::level)
        .Field("maxLevel", &CharacterStatus::maxLevel)
        .Field("currentHP", &CharacterStatus::currentHP)
        .Field("maxHP", &CharacterStatus::maxHP)
        .Field("currentSP", &CharacterStatus::currentSP)
        .Field("maxSP", &CharacterStatus::maxSP)
        .Field("currentEXP", &CharacterStatus::currentEXP)
        .Field("skills", &CharacterStatus::skills)
        .Field("firstNextLevelEXP", &CharacterStatus::firstNextLevelEXP)
        .Field("multiplicationFactor", &CharacterStatus::multiplicationFactor)
        .Field("manualEXP", &CharacterStatus::manualEXP)
        .Field("eXPToNextLevel", &CharacterStatus::eXPToNextLevel)
        .Field("manualHpBonus", &CharacterStatus::manualHpBonus)
        .Field("HpLevelBonus", &CharacterStatus::HpLevelBonus)
        .Field("manualSpBonus", &CharacterStatus::manualSpBonus)
        .Field("SpLevelBonus", &CharacterStatus::SpLevelBonus)
        .Field("skillLevelBonus", &CharacterStatus::skillLevelBonus)
        .Field("agility", &CharacterStatus::agility)
        .Field("strength", &CharacterStatus::strength)
        .Field("defence", &CharacterStatus::defence)
        .Field("offenseStrength", &CharacterStatus::offenseStrength)
        .Field("defenseStrength", &CharacterStatus::defenseStrength)
        .Field("critical", &CharacterStatus::critical)
        .Field("equippedOffenseItem", &CharacterStatus::equippedOffenseItem)
        .Field("equippedDefenseItem", &CharacterStatus::equippedDefenseItem)
        .Field("characterIamge", &CharacterStatus::characterIamge)
        .Field("poisoned", &CharacterStatus::poisoned)
        .Field("silenced", &CharacterStatus::silenced);
}

namespace {

// Growth is computed in single precision so that saved games and tables agree on every
// platform: the volatile stores drop any extended precision after each operation.
int Grown(int value, float factor) {
    volatile float product = float(value) * factor;
    return int(std::floor(product));
}

// Guarantees a gain of at least one point where rounding down would give none: 10 at 1.05 floors
// to 10, so the result is 11, while 50 at 1.2 gives 60.
int AutomaticGrowth(int value, float factor) {
    return std::max(value + 1, Grown(value, factor));
}

}  // namespace

void CharacterStatus::OnCreate() {
    // A linked battle character's name replaces the one set on this component.
    if (battleCharacter) characterName = battleCharacter->characterName;
}

void CharacterStatus::OnStart() {
    if (!manualEXP) BuildExperienceCurve();
}

void CharacterStatus::BuildExperienceCurve() {
    // The last index is maxLevel - 1, since no step leads up from the highest level. Entry 0 stays
    // 0, and a negative maxLevel gives an empty table.
    eXPToNextLevel.assign(size_t(std::max(maxLevel, 0)), 0);
    if (eXPToNextLevel.size() > 1) eXPToNextLevel[1] = firstNextLevelEXP;
    for (size_t next = 2; next < eXPToNextLevel.size(); ++next) {
        // Each entry is the one before times the factor, plus 10, rounded down. With 100 first and
        // a factor of 1.5, level 2 asks for 160 and level 3 for 250.
        volatile float product = float(eXPToNextLevel[next - 1]) * multiplicationFactor;
        volatile float sum = product + 10.0f;
        eXPToNextLevel[next] = int(std::floor(sum));
    }
}

void CharacterStatus::AddExp(int expToAdd) {
    // With needs of 100, 160 and 250, a gain of 300 at level 1 pays 100, then 160, and leaves 40
    // at level 3.
    currentEXP += expToAdd;
    while (level < maxLevel) {
        // Without a requirement for this level there is no way further up.
        if (level < 0 || size_t(level) >= eXPToNextLevel.size()) return;
        int need = eXPToNextLevel[size_t(level)];
        if (currentEXP < need) return;
        currentEXP -= need;
        LevelUp();
    }
    currentEXP = 0;  // experience beyond the highest level is discarded
}

void CharacterStatus::LevelUp() {
    // Raised first, because the bonus tables below are indexed by the new level.
    ++level;
    // Going from level 1 to 3 adds one strength and one agility at level 2, then one defence at
    // level 3.
    if (level % 2 == 0) {
        ++strength;
        ++agility;
    } else {
        ++defence;
    }
    maxHP =
        manualHpBonus ? maxHP + EntryOrNone(HpLevelBonus, level) : AutomaticGrowth(maxHP, 1.05f);
    // Has to follow the new maximum, so that a level-up refills HP completely; SP works the same
    // way.
    currentHP = maxHP;
    maxSP = manualSpBonus ? maxSP + EntryOrNone(SpLevelBonus, level) : AutomaticGrowth(maxSP, 1.2f);
    currentSP = maxSP;
    if (Ref<Skill> learned = EntryOrNone(skillLevelBonus, level)) skills.push_back(learned);
}

}  // namespace rpg
