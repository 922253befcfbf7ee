/*
 * Prepares a battler's numbers, fades out a fallen enemy, and answers to low HP and to passing
 * turns of silence. OnCreate picks the values once; after that the battle code writes HP and the
 * status fields directly, and the methods here act on what they find. EnemyFade just raises a
 * flag, and OnUpdate carries the fade through the following frames. UpdateSilenceDuration is
 * driven from outside, by BattleManager::BeginTurn, so silence is counted in the battler's own
 * turns and not in seconds.
 */
#include "Scripts/battle/BattleCharacter.h"

#include "Scripts/common/Shown.h"
#include "Scripts/state/GameManager.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(BattleCharacter);

void BattleCharacter::Describe(ClassBuilder<BattleCharacter>& c) {
    // The strings do not follow the C++ names by themselves: renaming a member leaves its string
    // unchanged, so the two have to be kept in step by hand.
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
    c.Operation("CheckForEvents", &BattleCharacter::CheckForEvents)
        .Operation("EnemyFade", &BattleCharacter::EnemyFade)
        .Operation("UpdateSilenceDuration", &BattleCharacter::UpdateSilenceDuration);
}

namespace {

// A step of at most `step` towards `goal`, landing on it when it is that close.
float Towards(float value, float goal, float step) {
    // Clamping returns the goal itself and not a value near it, which lets OnUpdate test alpha
    // with ==. From 0.05 towards 0 with a step of 0.1, the sum would be -0.05, so the result is
    // exactly 0.
    if (value < goal) return value + step >= goal ? goal : value + step;
    return value - step <= goal ? goal : value - step;
}

}  // namespace

void BattleCharacter::OnCreate() {
    anim = Owner().GetComponent<Animator>();
    spriteRenderer = Owner().GetComponent<SpriteRenderer>();
    const GameManager* game = GameManager::instance;
    // A party member's battler keeps the numbers it already has, and so does an enemy when there
    // is no GameManager.
    if (character || !game) return;
    // Tested in this order, so the hardest set flag wins.
    struct Values {
        bool set;
        int32_t hp, strength, defense;
    };
    for (const Values& values : {Values{game->easy, maxHpEasy, strengthEasy, defenseEasy},
                                 Values{game->normal, maxHpNormal, strengthNormal, defenseNormal},
                                 Values{game->hard, maxHpHard, strengthHard, defenseHard}}) {
        // With no difficulty flag set, nothing is written and the enemy keeps its own HP, strength
        // and defense.
        if (!values.set) continue;
        currentHp = maxHP = values.hp;
        strength = values.strength;
        defense = values.defense;
    }
}

void BattleCharacter::OnUpdate() {
    SpriteRenderer* sprite = spriteRenderer;
    if (!fadeOut || !sprite) return;
    // Scaling by the frame time makes the fade independent of the frame rate: at a speed of 1,
    // full alpha reaches 0 after one second.
    float step = fadeOutSpeed * Time::Delta();
    Color color = sprite->color;
    color = {Towards(color.r, 1, step), Towards(color.g, 0, step), Towards(color.b, 0, step),
             Towards(color.a, 0, step)};
    sprite->color = color;
    // The object is switched off but not destroyed, so the battle's list can still refer to it
    // until the battle closes.
    if (color.a == 0) Owner().SetActive(false);
}

void BattleCharacter::CheckForEvents() {
    if (currentHp < 1) return;
    // Counting down with i-- > 0 keeps the unsigned index from wrapping below zero. Thresholds
    // need to run from high to low: with {50, 20}, HP 15 stops at 20 and HP 40 passes 20 and stops
    // at 50. With {20, 50}, HP 15 would already stop at 50.
    for (size_t i = HPEvents.size(); i-- > 0;) {
        if (currentHp > HPEvents[i]) continue;
        // A threshold that has no hook still ends the search, so no higher one runs in its place.
        if (i < OnHPEvents.size()) OnHPEvents[i].Invoke();
        return;
    }
}

void BattleCharacter::EnemyFade() {
    // UpdateBattle calls this again on later passes for an enemy that is already down, so it must
    // stay harmless to repeat.
    fadeOut = true;
}

void BattleCharacter::UpdateSilenceDuration() {
    // Silence whose duration is already 0 or less is not counted down here and lasts until other
    // code clears it.
    if (!silenced || silenceDuration <= 0) return;
    // A duration of 2 becomes 1 on the first turn and 0 on the second, which is the turn that
    // lifts the silence.
    if (--silenceDuration > 0) return;
    silenced = false;
    SetShown(silenceUi, false);
    Log::Info(characterName + " is no longer silenced!");
}

}  // namespace rpg
