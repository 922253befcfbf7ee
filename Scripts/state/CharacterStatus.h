#pragma once

#include <string>
#include <vector>

#include "Scripts/battle/BattleCharacter.h"
#include "Scripts/battle/Skill.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Sprite.h"

namespace rpg {

// The lasting record of one party member: level and experience, HP and SP, battle values,
// equipment, learned skills and the ailments that outlive a battle.
class CharacterStatus : public Component {
  public:
    bool activeInParty = false;
    std::string characterName;
    Ref<BattleCharacter> battleCharacter;
    int level = 1;
    int maxLevel = 0;
    int currentHP = 0;
    int maxHP = 0;
    int currentSP = 0;
    int maxSP = 0;
    int currentEXP = 0;
    std::vector<Ref<Skill>> skills;
    int firstNextLevelEXP = 0;
    float multiplicationFactor = 1.06f;
    bool manualEXP = false;
    std::vector<int> eXPToNextLevel;  // by level L: experience from L to L + 1
    bool manualHpBonus = false;
    std::vector<int> HpLevelBonus;  // by new level
    bool manualSpBonus = false;
    std::vector<int> SpLevelBonus;            // by new level
    std::vector<Ref<Skill>> skillLevelBonus;  // by new level: the skill learned, or none
    int agility = 0;
    int strength = 0;
    int defence = 0;
    int offenseStrength = 0;
    int defenseStrength = 0;
    int critical = 0;
    std::string equippedOffenseItem;
    std::string equippedDefenseItem;
    const Sprite* characterIamge = nullptr;  // portrait for the menus and the reward screen
    bool poisoned = false;
    bool silenced = false;

    void OnCreate() override;
    void OnStart() override;

    // Adds experience and performs every level-up it pays for.
    void AddExp(int expToAdd);

    static void Describe(ClassBuilder<CharacterStatus>& c);

  private:
    void BuildExperienceCurve();
    void LevelUp();
};

}  // namespace rpg
