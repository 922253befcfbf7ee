/*
 * Pays out a won battle in two stages. OpenRewardScreen stores the rewards, fills the party slots
 * and starts RewardCo, which grants the experience at once and then only animates it.
 * CloseRewardScreen, unlocked when the count ends, pays gold and items and completes the tied
 * quest. The opening counter ends a count that a newer opening has replaced. Calculations and
 * wording come from Rewards; the game's battleActive flag stays set from opening until ClosingCo
 * clears it.
 */
#include "Scripts/battle/RewardScreen.h"

#include <algorithm>

#include "Scripts/battle/Rewards.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/common/Sound.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/story/QuestManager.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(RewardScreen);

void RewardScreen::Describe(ClassBuilder<RewardScreen>& c) {
    c.Field("numberOfItemsHeld", &RewardScreen::numberOfItemsHeld)
        .Field("numberOfEquipItemsHeld", &RewardScreen::numberOfEquipItemsHeld)
        .Field("earnedText", &RewardScreen::earnedText)
        .Field("itemText", &RewardScreen::itemText)
        .Field("rewardScreen", &RewardScreen::rewardScreen)
        .Field("playerStats", &RewardScreen::playerStats)
        .Field("characterSlots", &RewardScreen::characterSlots)
        .Field("nameText", &RewardScreen::nameText)
        .Field("levelText", &RewardScreen::levelText)
        .Field("expSlider", &RewardScreen::expSlider)
        .Field("expText", &RewardScreen::expText)
        .Field("characterImage", &RewardScreen::characterImage)
        .Field("levelUpMessage", &RewardScreen::levelUpMessage)
        .Field("newSkillMessage", &RewardScreen::newSkillMessage)
        .Field("rewardItems", &RewardScreen::rewardItems)
        .Field("rewardEquipItems", &RewardScreen::rewardEquipItems)
        .Field("xpEarned", &RewardScreen::xpEarned)
        .Field("goldEarned", &RewardScreen::goldEarned)
        .Field("closeButton", &RewardScreen::closeButton)
        .Field("markQuestComplete", &RewardScreen::markQuestComplete)
        .Field("questToMark", &RewardScreen::questToMark);
    c.Operation("CloseRewardScreen", &RewardScreen::CloseRewardScreen);
}

namespace {

// Holds a pointer to the member's own experience table, so the result must not outlive the member.
// Level and experience are copies and do not follow a later AddExp.
Rewards::Progress ProgressOf(const CharacterStatus& member) {
    return {member.level, member.maxLevel, member.currentEXP, &member.eXPToNextLevel};
}

// Counts names rather than taking the size, since free slots are kept in the bag as empty strings.
int Occupied(const std::vector<std::string>& bag) {
    return int(std::count_if(bag.begin(), bag.end(),
                             [](const std::string& name) { return !name.empty(); }));
}

}  // namespace

void RewardScreen::OnStart() {
    instance = this;
}

// Sets both values together, so a battle without a quest also clears the tie left by the one
// before.
void RewardScreen::TieQuest(bool complete, std::string quest) {
    markQuestComplete = complete;
    questToMark = std::move(quest);
}

// Reads the member's present numbers, so it shows the old state when called on opening and the new
// one after AddExp.
void RewardScreen::ShowProgress(size_t slot) {
    const CharacterStatus* member = EntryOrNone(playerStats, int(slot));
    if (!member) return;
    SetText(EntryOrNone(levelText, int(slot)), std::to_string(member->level));
    Rewards::Bar bar = Rewards::ExperienceBar(ProgressOf(*member));
    if (ValueBar* slider = EntryOrNone(expSlider, int(slot))) {
        slider->SetMaxValue(bar.maximum);
        slider->SetValue(bar.value);
    }
    SetText(EntryOrNone(expText, int(slot)), bar.label);
}

// Prepares the whole screen before the count starts. The close button is locked first, so the
// rewards cannot be collected while the experience is still being counted.
void RewardScreen::OpenRewardScreen(int32_t xp, int32_t gold, std::vector<std::string> rewards,
                                    std::vector<std::string> rewardsequip) {
    GameManager* game = GameManager::instance;
    if (game) game->battleActive = true;
    SetInteractable(closeButton, false);
    // Holds only the active members, closed up: if the second of three is inactive, the third
    // appears in slot 1. These indices therefore do not match game->characterStatus.
    playerStats.clear();
    if (game)
        for (const Ref<CharacterStatus>& member : game->characterStatus)
            if (member && member->Owner().ActiveSelf()) playerStats.push_back(member);
    // Badges of an earlier battle would stay on a member that fell in this one.
    for (const auto* badges : {&levelUpMessage, &newSkillMessage})
        for (const Ref<SceneObject>& badge : *badges)
            SetShown(badge, false);
    for (size_t i = 0; i < playerStats.size(); ++i) {
        const CharacterStatus& member = *playerStats[i];
        SetShown(EntryOrNone(characterSlots, int(i)), true);
        if (Image* picture = EntryOrNone(characterImage, int(i)))
            picture->SetSprite(member.characterIamge);
        SetText(EntryOrNone(nameText, int(i)), member.characterName);
        ShowProgress(i);
    }
    xpEarned = xp;
    goldEarned = gold;
    rewardItems = std::move(rewards);
    rewardEquipItems = std::move(rewardsequip);
    SetText(earnedText, Rewards::EarnedText(xp, gold));
    SetText(itemText, Rewards::ItemText(rewardItems, rewardEquipItems));
    SetShown(rewardScreen, true);
    if (GameMenu* menu = GameMenu::instance) menu->Focus(closeButton);
    if (game) game->gameMenuOpen = true;
    // Raising the counter makes a sequence still running from an earlier opening stop at its next
    // frame.
    StartSequence(RewardCo(++opening));
}

// Grants the experience in the first loop, before any wait, so a count that is cut short costs
// nobody anything. The bars then move by themselves for two seconds, and the real numbers are
// written at the end.
Sequence RewardScreen::RewardCo(uint64_t ofOpening) {
    struct Filling {
        Ref<ValueBar> bar;
        float from, to;
    };
    std::vector<Filling> bars;
    std::vector<Ref<SceneObject>> badges;
    const GameManager* game = GameManager::instance;
    for (size_t i = 0; i < playerStats.size(); ++i) {
        const CharacterStatus* member = playerStats[i];
        // Fallen members get no experience, badge or moving bar, though their slot is still shown.
        if (!member || member->currentHP < 1) continue;
        // Taken before AddExp below: badges and bar ends have to be worked out from the old level
        // and experience.
        Rewards::Progress progress = ProgressOf(*member);
        bool teaches = EntryOrNone(member->skillLevelBonus, member->level + 1) != nullptr;
        Rewards::Badges shown = Rewards::BadgesFor(progress, xpEarned, teaches);
        Ref<SceneObject> levelUp = EntryOrNone(levelUpMessage, int(i));
        Ref<SceneObject> newSkill = EntryOrNone(newSkillMessage, int(i));
        SetShown(levelUp, false);
        SetShown(newSkill, false);
        if (shown.levelUp) badges.push_back(levelUp);
        if (shown.newSkill) badges.push_back(newSkill);
        int need = 0;
        // The bar stops at the need of the current level. From 45 of 100, a gain of 30 runs to 75,
        // while a gain of 120 stops at 100. A top-level member has no need and so no moving bar.
        if (Rewards::NextLevelNeeds(progress, need))
            bars.push_back({EntryOrNone(expSlider, int(i)), float(member->currentEXP),
                            float(std::min(member->currentEXP + xpEarned, need))});
        // Goes by name because the slot index is no index into the game's list.
        if (game)
            for (const Ref<CharacterStatus>& entry : game->characterStatus)
                if (entry && entry->characterName == member->characterName) entry->AddExp(xpEarned);
    }
    constexpr double countingTime = 2;
    double start = Time::Now();
    while (Time::Now() - start < countingTime) {
        // Runs from 0 towards 1 with real time, so the frame rate does not matter: after 0.5 s it
        // is 0.25, and a bar going from 45 to 75 stands at 52.5.
        float share = float((Time::Now() - start) / countingTime);
        for (const Filling& filling : bars)
            if (ValueBar* bar = filling.bar)
                bar->SetValue(filling.from + (filling.to - filling.from) * share);
        co_await NextFrame();
        // Checked after every frame, so an outdated count never touches the badges or the close
        // button of the newer screen.
        if (opening != ofOpening) co_return;
    }
    for (const Ref<SceneObject>& badge : badges)
        SetShown(badge, true);
    // Replaces the animated values with the members' real ones, including the new level and its
    // own need after a level-up.
    for (size_t i = 0; i < playerStats.size(); ++i)
        ShowProgress(i);
    SetInteractable(closeButton, true);
}

// Pays and closes. The test for a visible panel makes a second press harmless: the first one hides
// it, so nothing is paid twice.
void RewardScreen::CloseRewardScreen() {
    GameManager* game = GameManager::instance;
    if (!game || !IsShown(rewardScreen)) return;
    // Counted before anything is added; BagFit compares the rewards with the space there was
    // beforehand.
    numberOfItemsHeld = Occupied(game->itemsHeld);
    numberOfEquipItemsHeld = Occupied(game->equipItemsHeld);
    for (size_t i = 0; i < playerStats.size(); ++i)
        SetShown(EntryOrNone(characterSlots, int(i)), false);
    game->currentGold += goldEarned;
    Rewards::BagFit items{int(game->itemsHeld.size()), numberOfItemsHeld, rewardItems.size()};
    Rewards::BagFit equipment{int(game->equipItemsHeld.size()), numberOfEquipItemsHeld,
                              rewardEquipItems.size()};
    // One free slot is enough to offer the whole list. With 20 slots, 19 held and 3 rewards, all
    // three are offered, and the notice appears as well because 20 is less than 22.
    if (items.Offered())
        for (const std::string& name : rewardItems)
            game->AddRewardItem(name);
    if (equipment.Offered())
        for (const std::string& name : rewardEquipItems)
            game->AddRewardEquipItem(name);
    std::string notice = Rewards::BagNotice(items, equipment);
    if (Shop* shop = Shop::instance; shop && !notice.empty()) shop->ShowPrompt(notice);
    SetShown(rewardScreen, false);
    if (GameMenu* menu = GameMenu::instance) menu->ClearSelection();
    StartSequence(ClosingCo());
    // The menu flag drops at once, while battleActive is left to ClosingCo and outlasts it by a
    // tenth of a second.
    game->gameMenuOpen = false;
    if (QuestManager* quests = QuestManager::instance; quests && markQuestComplete)
        quests->MarkQuestComplete(questToMark);
    if (GameMenu* menu = GameMenu::instance; menu && GameButtons::TouchControls())
        menu->ShowTouchControls(true);
    PlayAreaMusic();
}

Sequence RewardScreen::ClosingCo() {
    co_await Wait(0.1f);
    // The manager is looked up again after the wait instead of being carried across it.
    if (GameManager* game = GameManager::instance) game->battleActive = false;
}

}  // namespace rpg
