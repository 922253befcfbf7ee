#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/state/CharacterStatus.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Text.h"
#include "platform/ValueBar.h"

namespace rpg {

// The screen after a won battle: the experience and gold earned and the items found; it gives
// the experience to every standing member with level-up and new-skill badges, and on closing
// pays gold and items, completes the battle's quest and hands the map back.
class RewardScreen : public Component {
  public:
    static inline Ref<RewardScreen> instance;

    int32_t numberOfItemsHeld = 0;  // occupied slots of the two bags, counted on closing
    int32_t numberOfEquipItemsHeld = 0;
    Ref<Text> earnedText;                           // "120 EXP" and "35 Gold"
    Ref<Text> itemText;                             // the items found, a line each
    Ref<SceneObject> rewardScreen;                  // the panel
    std::vector<Ref<CharacterStatus>> playerStats;  // the members shown, rebuilt on opening
    // One entry per party slot.
    std::vector<Ref<SceneObject>> characterSlots;
    std::vector<Ref<Text>> nameText;
    std::vector<Ref<Text>> levelText;
    std::vector<Ref<ValueBar>> expSlider;
    std::vector<Ref<Text>> expText;
    std::vector<Ref<Image>> characterImage;
    std::vector<Ref<SceneObject>> levelUpMessage;
    std::vector<Ref<SceneObject>> newSkillMessage;
    std::vector<std::string> rewardItems;  // paid on closing
    std::vector<std::string> rewardEquipItems;
    int32_t xpEarned = 0;  // per standing member
    int32_t goldEarned = 0;
    Ref<Button> closeButton;  // calls CloseRewardScreen; locked while the experience is counted
    bool markQuestComplete = false;  // closing completes questToMark
    std::string questToMark;

    void OnStart() override;

    void OpenRewardScreen(int32_t xp, int32_t gold, std::vector<std::string> rewards,
                          std::vector<std::string> rewardsequip);
    void CloseRewardScreen();
    // Every battle start says which quest, if any, closing its reward screen completes.
    void TieQuest(bool complete, std::string quest);

    static void Describe(ClassBuilder<RewardScreen>& c);

  private:
    // Slot i's level, experience bar and label from its member's numbers.
    void ShowProgress(size_t slot);
    // Counts the experience in: badges and new numbers after two seconds, the bars filling on
    // the way.
    Sequence RewardCo(uint64_t ofOpening);
    Sequence ClosingCo();

    uint64_t opening = 0;  // counts openings, for the sequence of the one shown
};

}  // namespace rpg
