#include "Scripts/battle/BattleCharacter.h"

namespace rpg {

RPG_COMPONENT(BattleCharacter);

void BattleCharacter::Describe(ClassBuilder<BattleCharacter>& c) {
    c.Field("anim", &BattleCharacter::anim)
        .Field("spriteRenderer", &BattleCharacter::spriteRenderer)
        .Field("aliveSprite", &BattleCharacter::aliveSprite)
        .Field("portrait", &BattleCharacter::portrait)
        .Field("HPBar", &BattleCharacter::HPBar)
        .Field("poisonUi", &BattleCharacter::poisonUi)
        .Field("silenceUi", &BattleCharacter::silenceUi)
        .Field("strUp", &BattleCharacter::strUp)
        .Field("strDwn", &BattleCharacter::strDwn)
        .Field("defUp", &BattleCharacter::defUp)
        .Field("defDwn", &BattleCharacter::defDwn)
        .Field("character", &BattleCharacter::character)
        .Field("skills", &BattleCharacter::skills)
        .Field("characterName", &BattleCharacter::characterName)
        .Field("currentHp", &BattleCharacter::currentHp)
        .Field("maxHP", &BattleCharacter::maxHP)
        .Field("currentSP", &BattleCharacter::currentSP)
        .Field("maxSP", &BattleCharacter::maxSP)
        .Field("agility", &BattleCharacter::agility)
        .Field("strength", &BattleCharacter::strength)
        .Field("defense", &BattleCharacter::defense)
        .Field("critical", &BattleCharacter::critical)
        .Field("weaponStrength", &BattleCharacter::weaponStrength)
        .Field("armorStrength", &BattleCharacter::armorStrength)
        .Field("type", &BattleCharacter::type)
        .Field("maxHpEasy", &BattleCharacter::maxHpEasy)
        .Field("maxHpNormal", &BattleCharacter::maxHpNormal)
        .Field("maxHpHard", &BattleCharacter::maxHpHard)
        .Field("strengthEasy", &BattleCharacter::strengthEasy)
        .Field("strengthNormal", &BattleCharacter::strengthNormal)
        .Field("strengthHard", &BattleCharacter::strengthHard)
        .Field("defenseEasy", &BattleCharacter::defenseEasy)
        .Field("defenseNormal", &BattleCharacter::defenseNormal)
        .Field("defenseHard", &BattleCharacter::defenseHard)
        .Field("fadeOut", &BattleCharacter::fadeOut)
        .Field("fadeOutSpeed", &BattleCharacter::fadeOutSpeed)
        .Field("strengtModifier", &BattleCharacter::strengtModifier)
        .Field("defenseModifier", &BattleCharacter::defenseModifier)
        .Field("poisoned", &BattleCharacter::poisoned)
        .Field("silenced", &BattleCharacter::silenced)
        .Field("silenceDuration", &BattleCharacter::silenceDuration)
        .Field("HPEvents", &BattleCharacter::HPEvents)
        .Field("OnHPEvents", &BattleCharacter::OnHPEvents);
}

}  // namespace rpg
