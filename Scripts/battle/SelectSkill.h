#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Text.h"

namespace rpg {

// One entry of a skill list, in battle or in the game menu's skills window. The screen that
// lists the skills fills it; its button's click calls Press, which the screen answers
// (ItemListScreen::SkillPressed).
class SelectSkill : public Component {
  public:
    int32_t usingChar = 0;  // who uses it: a battler index, or a slot of the menu's party
    std::string skill;      // the skill's name
    int32_t skillPower = 0;
    std::string description;
    int32_t skillCost = 0;
    bool usableInMenu = false;  // the skill heals
    bool healStatusEffects = false;
    bool revive = false;
    Ref<Text> nameText;
    Ref<Text> costText;
    Ref<Text> descriptionText;

    void Press();

    static void Describe(ClassBuilder<SelectSkill>& c);
};

}  // namespace rpg
