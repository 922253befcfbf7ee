#pragma once

#include <string>
#include <vector>

#include "Scripts/battle/Type.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace rpg {

// A skill definition, edited in scene data and identified everywhere by `skillName`.
struct BattleSkill {
    std::string skillName;
    bool attackAll = false;
    bool heal = false;
    bool revive = false;
    bool healStatusEffects = false;
    bool strengthModifier = false;
    bool defenseModifier = false;
    bool canPoison = false;
    bool canSilence = false;
    int32_t duration = 0;    // turns of silence
    int32_t skillPower = 0;  // attack power, HP healed or given, or modifier change
    int32_t skillCost = 0;   // SP the user pays
    std::string description;
    std::vector<Effectiveness> strongAgainst;
    std::vector<Effectiveness> normalAgainst;
    std::vector<Effectiveness> weakAgainst;
    std::string animationTrigger = "Attack";
    Ref<SceneObject> effect;  // template of the visual made at each target; may be empty

    static constexpr const char* recordName = "BattleSkill";
    static void Describe(FieldBuilder<BattleSkill>& b);
};

}  // namespace rpg
