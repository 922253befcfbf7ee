#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/battle/Skill.h"
#include "Scripts/battle/Type.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/ValueBar.h"

namespace rpg {

// A party member or an enemy while a battle runs: its numbers, its status effects and its HP
// events. An enemy takes its difficulty's values when it is made and fades out when it falls.
class BattleCharacter : public Component {
  public:
    Ref<Animator> anim;
    Ref<SpriteRenderer> spriteRenderer;
    const Sprite* aliveSprite = nullptr;  // shown on a party battler while it stands
    const Sprite* portrait = nullptr;     // a party battler's picture in the status panel
    Ref<ValueBar> HPBar;                  // an enemy's HP
    Ref<SceneObject> poisonUi;
    Ref<SceneObject> silenceUi;
    Ref<SceneObject> strUp;
    Ref<SceneObject> strDwn;
    Ref<SceneObject> defUp;
    Ref<SceneObject> defDwn;
    bool character = false;  // a party member's battler
    std::vector<Ref<Skill>> skills;
    std::string characterName;
    int32_t currentHp = 0;
    int32_t maxHP = 0;
    int32_t currentSP = 0;
    int32_t maxSP = 0;
    int32_t agility = 0;
    int32_t strength = 0;
    int32_t defense = 0;
    int32_t critical = 0;  // percent
    int32_t weaponStrength = 0;
    int32_t armorStrength = 0;
    Type type = Type::None;
    int32_t maxHpEasy = 0;
    int32_t maxHpNormal = 0;
    int32_t maxHpHard = 0;
    int32_t strengthEasy = 0;
    int32_t strengthNormal = 0;
    int32_t strengthHard = 0;
    int32_t defenseEasy = 0;
    int32_t defenseNormal = 0;
    int32_t defenseHard = 0;
    bool fadeOut = false;
    float fadeOutSpeed = 1.0f;  // colour change per second
    int32_t strengtModifier = 0;
    int32_t defenseModifier = 0;
    bool poisoned = false;
    bool silenced = false;
    int32_t silenceDuration = 0;
    std::vector<int32_t> HPEvents;  // HP thresholds, each with its hook in OnHPEvents
    std::vector<Hook> OnHPEvents;

    void OnCreate() override;
    void OnUpdate() override;

    // Runs the hook of the last threshold, from the end of HPEvents, that HP has fallen to (a
    // battler at 0 HP runs none). Thresholds stay, so they fire again on later checks.
    void CheckForEvents();
    // Starts the fade-out (red up, the rest down, then the object goes inactive).
    void EnemyFade();
    // At the start of the battler's turn: one turn of silence less, ending it at 0.
    void UpdateSilenceDuration();

    static void Describe(ClassBuilder<BattleCharacter>& c);
};

}  // namespace rpg
