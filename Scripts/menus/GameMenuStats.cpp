/*
 * Sorts the party into the menu's two member lists and writes their figures into the main, item,
 * status, equipment and skill views. UpdateMainStats is the centre: it extends playerStats and
 * secondaryplayerStats from the GameManager, then fills every view through a table of SlotView
 * entries. StatusChar and EquipStatsChar add the attributes and equipment that table does not
 * cover, and they walk playerStats, so a new member appears there only after UpdateMainStats has
 * run. The position in playerStats ties a member to its displays, since each display list is read
 * at that same index.
 */
#include <algorithm>

#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/MenuLabels.h"
#include "Scripts/menus/MenuWidgets.h"
#include "Scripts/state/GameManager.h"

namespace rpg {

void GameMenu::DescribeSlots(ClassBuilder<GameMenu>& c) {
    // Each string is the name a field is registered under; renaming the C++ member does not change
    // it. The groups follow the views: slots, main, item, status, equipment, and skill together
    // with gold and the member lists.
    c.Field("menuCharacterSlots", &GameMenu::menuCharacterSlots)
        .Field("menuCharacterSlotsSecondary", &GameMenu::menuCharacterSlotsSecondary)
        .Field("statusMenuCharacterSlots", &GameMenu::statusMenuCharacterSlots)
        .Field("itemMenuCharacterSlots", &GameMenu::itemMenuCharacterSlots)
        .Field("equipMenuCharacterSlots", &GameMenu::equipMenuCharacterSlots)
        .Field("skillCharacterSlots", &GameMenu::skillCharacterSlots);
    c.Field("nameText", &GameMenu::nameText)
        .Field("hpText", &GameMenu::hpText)
        .Field("HPSlider", &GameMenu::HPSlider)
        .Field("spText", &GameMenu::spText)
        .Field("SPSlider", &GameMenu::SPSlider)
        .Field("lvlText", &GameMenu::lvlText)
        .Field("expText", &GameMenu::expText)
        .Field("expSlider", &GameMenu::expSlider)
        .Field("charImage", &GameMenu::charImage)
        .Field("mainPoisonText", &GameMenu::mainPoisonText)
        .Field("mainSilenceText", &GameMenu::mainSilenceText)
        .Field("charImageSecondary", &GameMenu::charImageSecondary);
    c.Field("nameTextItem", &GameMenu::nameTextItem)
        .Field("hpTextItem", &GameMenu::hpTextItem)
        .Field("HPSliderItem", &GameMenu::HPSliderItem)
        .Field("spTextItem", &GameMenu::spTextItem)
        .Field("SPSliderItem", &GameMenu::SPSliderItem)
        .Field("lvlTextItem", &GameMenu::lvlTextItem)
        .Field("expSliderItem", &GameMenu::expSliderItem)
        .Field("charImageItem", &GameMenu::charImageItem)
        .Field("itemPoisonText", &GameMenu::itemPoisonText)
        .Field("itemSilenceText", &GameMenu::itemSilenceText);
    c.Field("nameTextStatus", &GameMenu::nameTextStatus)
        .Field("hpTextStatus", &GameMenu::hpTextStatus)
        .Field("HPSliderStatus", &GameMenu::HPSliderStatus)
        .Field("spTextStatus", &GameMenu::spTextStatus)
        .Field("SPSliderStatus", &GameMenu::SPSliderStatus)
        .Field("lvlTextStatus", &GameMenu::lvlTextStatus)
        .Field("expTextStatus", &GameMenu::expTextStatus)
        .Field("expSliderStatus", &GameMenu::expSliderStatus)
        .Field("charImageStatus", &GameMenu::charImageStatus)
        .Field("statusStr", &GameMenu::statusStr)
        .Field("statusDef", &GameMenu::statusDef)
        .Field("statusAgility", &GameMenu::statusAgility)
        .Field("statusWpnEqpd", &GameMenu::statusWpnEqpd)
        .Field("statusWpnPwr", &GameMenu::statusWpnPwr)
        .Field("statusArmrEqpd", &GameMenu::statusArmrEqpd)
        .Field("statusArmrPwr", &GameMenu::statusArmrPwr);
    c.Field("equipName", &GameMenu::equipName)
        .Field("equipLvl", &GameMenu::equipLvl)
        .Field("equipWpnEqpd", &GameMenu::equipWpnEqpd)
        .Field("equipWpnPwr", &GameMenu::equipWpnPwr)
        .Field("equipArmrEqpd", &GameMenu::equipArmrEqpd)
        .Field("equipArmrPwr", &GameMenu::equipArmrPwr);
    c.Field("nameTextSkill", &GameMenu::nameTextSkill)
        .Field("hpTextSkill", &GameMenu::hpTextSkill)
        .Field("HPSliderSkill", &GameMenu::HPSliderSkill)
        .Field("spTextSkill", &GameMenu::spTextSkill)
        .Field("SPSliderSkill", &GameMenu::SPSliderSkill)
        .Field("lvlTextSkill", &GameMenu::lvlTextSkill)
        .Field("expSliderSkill", &GameMenu::expSliderSkill)
        .Field("charImageSkill", &GameMenu::charImageSkill)
        .Field("skillPoisonText", &GameMenu::skillPoisonText)
        .Field("skillSilenceText", &GameMenu::skillSilenceText)
        .Field("goldText", &GameMenu::goldText)
        .Field("playerStats", &GameMenu::playerStats)
        .Field("secondaryplayerStats", &GameMenu::secondaryplayerStats);
}

namespace {

// This is the state of the member's own object, a different test from activeInParty, which governs
// the secondary slots.
bool IsActive(const CharacterStatus& member) {
    return member.Owner().ActiveSelf();
}

// The displays of one view that show a member's slot; a view leaves out what it does not show.
struct SlotView {
    // A null pointer means the view has no such display. Otherwise it points at one of the menu's
    // own lists, read at the member's index in playerStats.
    const std::vector<Ref<Text>>* name = nullptr;
    const std::vector<Ref<Text>>* hp = nullptr;
    const std::vector<Ref<ValueBar>>* hpBar = nullptr;
    const std::vector<Ref<Text>>* sp = nullptr;
    const std::vector<Ref<ValueBar>>* spBar = nullptr;
    const std::vector<Ref<Text>>* level = nullptr;
    const std::vector<Ref<Text>>* exp = nullptr;        // "85 / 120"
    const std::vector<Ref<Text>>* expStatus = nullptr;  // "EXP: 85  Next: 120"
    const std::vector<Ref<ValueBar>>* expBar = nullptr;
    const std::vector<Ref<Image>>* portrait = nullptr;
    const std::vector<Ref<SceneObject>>* poison = nullptr;
    const std::vector<Ref<SceneObject>>* silence = nullptr;
};

// Turns a display the view leaves out into a null Ref, so Fill can treat all views alike without
// asking which displays they have.
template <class T>
Ref<T> SlotOf(const std::vector<Ref<T>>* entries, size_t i) {
    return entries ? At(*entries, i) : Ref<T>();
}

// Writes one member into slot i of one view. Displays the view lacks reach the setters as null
// Refs, so those helpers have to accept null.
void Fill(const SlotView& view, size_t i, const CharacterStatus& member) {
    // Both experience texts and the bar share this figure. With 85 EXP and 120 as the next mark,
    // the main view reads "85 / 120" and the status view "EXP: 85  Next: 120".
    int next = MenuLabels::ExpToNextLevel(member);
    SetText(SlotOf(view.name, i), member.characterName);
    SetText(SlotOf(view.hp, i), MenuLabels::Fraction(member.currentHP, member.maxHP));
    SetBar(SlotOf(view.hpBar, i), member.currentHP, member.maxHP);
    SetText(SlotOf(view.sp, i), MenuLabels::Fraction(member.currentSP, member.maxSP));
    SetBar(SlotOf(view.spBar, i), member.currentSP, member.maxSP);
    SetText(SlotOf(view.level, i), std::to_string(member.level));
    SetText(SlotOf(view.exp, i), MenuLabels::Fraction(member.currentEXP, next));
    SetText(SlotOf(view.expStatus, i), MenuLabels::Experience(member.currentEXP, next));
    SetBar(SlotOf(view.expBar, i), member.currentEXP, next);
    SetPicture(SlotOf(view.portrait, i), member.characterIamge);
    SetShown(SlotOf(view.poison, i), member.poisoned);
    SetShown(SlotOf(view.silence, i), member.silenced);
}

// Compares by object, not by name, so two members with the same name both find a place.
bool Holds(const std::vector<Ref<CharacterStatus>>& list, const CharacterStatus* member) {
    return std::any_of(list.begin(), list.end(),
                       [member](const Ref<CharacterStatus>& m) { return m == member; });
}

// Weapon and armour of a member into one view's labels; a name label keeps its text while
// nothing is worn.
void FillEquipment(const CharacterStatus& member, const Ref<Text>& weapon,
                   const Ref<Text>& weaponPower, const Ref<Text>& armour,
                   const Ref<Text>& armourPower) {
    if (!member.equippedOffenseItem.empty()) SetText(weapon, member.equippedOffenseItem);
    // The power is written even with nothing worn, unlike the name above it.
    SetText(weaponPower, std::to_string(member.offenseStrength));
    if (!member.equippedDefenseItem.empty()) SetText(armour, member.equippedDefenseItem);
    SetText(armourPower, std::to_string(member.defenseStrength));
}

}  // namespace

// Safe to call repeatedly to refresh the views, as every skill use does: members already listed
// are not added again. Without a GameManager nothing changes, the gold text included.
void GameMenu::UpdateMainStats() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    // Members are only ever appended here, never removed or reordered, so an index held elsewhere,
    // such as selectedSkillChar, keeps meaning the same member.
    for (const Ref<CharacterStatus>& member : game->characterStatus)
        if (member && IsActive(*member) && !Holds(playerStats, member))
            playerStats.push_back(member);
    // A member whose object is switched on or off between calls can end up in both lists. That is
    // why the loops that show slots test the member's state again instead of trusting the list.
    for (const Ref<CharacterStatus>& member : game->characterStatus)
        if (member && !IsActive(*member) && !Holds(secondaryplayerStats, member))
            secondaryplayerStats.push_back(member);
    for (size_t i = 0; i < secondaryplayerStats.size(); ++i) {
        const CharacterStatus* member = secondaryplayerStats[i];
        // Being in the secondary list is not enough for a slot; activeInParty must be set too. A
        // member passed over here keeps its index, so the later ones do not move up.
        if (!member || !member->activeInParty) continue;
        SetShown(At(menuCharacterSlotsSecondary, i), true);
        SetPicture(At(charImageSecondary, i), member->characterIamge);
    }
    // The rows are filled by position, so they must follow the order of SlotView's fields. The
    // nullptr entries skip exp or expStatus, and the status row stops before poison and silence,
    // which stay null. The equipment row names its two fields because the rest are absent.
    const SlotView views[] = {
        {&nameText, &hpText, &HPSlider, &spText, &SPSlider, &lvlText, &expText, nullptr, &expSlider,
         &charImage, &mainPoisonText, &mainSilenceText},
        {&nameTextItem, &hpTextItem, &HPSliderItem, &spTextItem, &SPSliderItem, &lvlTextItem,
         nullptr, nullptr, &expSliderItem, &charImageItem, &itemPoisonText, &itemSilenceText},
        {&nameTextStatus, &hpTextStatus, &HPSliderStatus, &spTextStatus, &SPSliderStatus,
         &lvlTextStatus, nullptr, &expTextStatus, &expSliderStatus, &charImageStatus},
        {.name = &equipName, .level = &equipLvl},
        {&nameTextSkill, &hpTextSkill, &HPSliderSkill, &spTextSkill, &SPSliderSkill, &lvlTextSkill,
         nullptr, nullptr, &expSliderSkill, &charImageSkill, &skillPoisonText, &skillSilenceText},
    };
    for (size_t i = 0; i < playerStats.size(); ++i) {
        const CharacterStatus* member = playerStats[i];
        // An inactive member's displays keep their last contents, and its slots are not hidden
        // here.
        if (!member || !IsActive(*member)) continue;
        // The status window's slots are left out because ShowStatusSlot switches them both ways.
        for (const auto* slots : {&menuCharacterSlots, &itemMenuCharacterSlots,
                                  &equipMenuCharacterSlots, &skillCharacterSlots})
            SetShown(At(*slots, i), true);
        for (const SlotView& view : views)
            Fill(view, i, *member);
    }
    SetText(goldText, MenuLabels::Gold(game->currentGold));
}

// Switches the same slots UpdateMainStats turns on, under the same tests. A later UpdateMainStats
// shows them again, so hiding them has to come after any refresh.
void GameMenu::ShowMainSlots(bool shown) {
    for (size_t i = 0; i < playerStats.size(); ++i)
        if (const CharacterStatus* member = playerStats[i]; member && IsActive(*member))
            SetShown(At(menuCharacterSlots, i), shown);
    for (size_t i = 0; i < secondaryplayerStats.size(); ++i)
        if (const CharacterStatus* member = secondaryplayerStats[i];
            member && member->activeInParty)
            SetShown(At(menuCharacterSlotsSecondary, i), shown);
}

void GameMenu::OpenStatus() {
    SetShown(statusWindow, true);
    if (GameManager* game = GameManager::instance) game->statsMenu = true;
    // Has to come before StatusChar, which walks the list this call extends.
    UpdateMainStats();
    StatusChar();
}

void GameMenu::StatusChar() {
    for (size_t i = 0; i < playerStats.size(); ++i) {
        // A true result also means the member is not null, which the dereference below relies on.
        if (!ShowStatusSlot(i)) continue;
        const CharacterStatus& member = *playerStats[i];
        SetText(At(statusStr, i), std::to_string(member.strength));
        SetText(At(statusDef, i), std::to_string(member.defence));
        SetText(At(statusAgility, i), std::to_string(member.agility));
        FillEquipment(member, At(statusWpnEqpd, i), At(statusWpnPwr, i), At(statusArmrEqpd, i),
                      At(statusArmrPwr, i));
    }
}

// Fills the equipment view's labels, yet goes through ShowStatusSlot as well, so calling it also
// switches the status window's slots.
void GameMenu::EquipStatsChar() {
    for (size_t i = 0; i < playerStats.size(); ++i) {
        if (!ShowStatusSlot(i)) continue;
        FillEquipment(*playerStats[i], At(equipWpnEqpd, i), At(equipWpnPwr, i),
                      At(equipArmrEqpd, i), At(equipArmrPwr, i));
    }
}

// The status window's slot follows whether the member takes part; false for one who does not.
bool GameMenu::ShowStatusSlot(size_t i) {
    // The index is not checked, so callers must keep i below playerStats.size(). Showing works for
    // any slot, while hiding is limited to indices 0 to 2; an inactive member at index 3 or beyond
    // leaves its slot as it was.
    const CharacterStatus* member = playerStats[i];
    bool active = member && IsActive(*member);
    if (active)
        SetShown(At(statusMenuCharacterSlots, i), true);
    else if (i < 3)
        SetShown(At(statusMenuCharacterSlots, i), false);
    return active;
}

}  // namespace rpg
