#pragma once

#include <string>

namespace rpg {

// Every key the game keeps in the preference store, named once. The names and value types are a
// file format: saves of earlier versions must still load, so they never change. Numbers in keys
// are plain decimals; {slot} is the save slot (0 the auto-save).
namespace SaveKeys {

inline std::string Number(int n) {
    return std::to_string(n);
}

// int 1, written by every save: a game was saved once, so continuing is offered.
inline constexpr char saved[] = "Saved";
// int 1 muted, 0 not.
inline constexpr char audioMuted[] = "AUDIO_MUTED";
// The player's settings, besides the key bindings (Input::BindingKey names those).
inline constexpr char musicVolume[] = "AUDIO_MUSIC_VOLUME";      // float 0 to 1 (default 1)
inline constexpr char effectsVolume[] = "AUDIO_EFFECTS_VOLUME";  // float 0 to 1 (default 1)
inline constexpr char dialogTextSpeed[] = "DIALOG_TEXT_SPEED";   // int, a TextSpeed (default 0)

// string: the scene that was active.
inline std::string CurrentScene(int slot) {
    return "Current_Scene_Slot" + Number(slot);
}
// floats: the player's world position; the x key's presence marks the slot as in use.
inline std::string PlayerPositionX(int slot) {
    return "Player_Position_x_Slot" + Number(slot);
}
inline std::string PlayerPositionY(int slot) {
    return "Player_Position_y_Slot" + Number(slot);
}
inline std::string PlayerPositionZ(int slot) {
    return "Player_Position_z_Slot" + Number(slot);
}

// A party member's keys are this prefix and one of the endings below.
inline std::string Member(const std::string& characterName, int slot) {
    return "Player_" + characterName + "_Slot" + Number(slot);
}
inline constexpr char memberActive[] = "_active";        // int: the member's object is active
inline constexpr char memberInParty[] = "_InParty";      // int activeInParty
inline constexpr char memberLevel[] = "_Level";          // int level
inline constexpr char memberExp[] = "_CurrentExp";       // int currentEXP
inline constexpr char memberHP[] = "_CurrentHP";         // int currentHP
inline constexpr char memberMaxHP[] = "_MaxHP";          // int maxHP
inline constexpr char memberSP[] = "_CurrentMP";         // int currentSP
inline constexpr char memberMaxSP[] = "_MaxMP";          // int maxSP
inline constexpr char memberStrength[] = "_Strength";    // int strength
inline constexpr char memberDefence[] = "_Defence";      // int defence
inline constexpr char memberAgility[] = "_Agility";      // int agility
inline constexpr char memberWeaponPower[] = "_WpnPwr";   // int offenseStrength
inline constexpr char memberArmourPower[] = "_ArmrPwr";  // int defenseStrength
inline constexpr char memberWeapon[] = "_EquippedWpn";   // string equippedOffenseItem
inline constexpr char memberArmour[] = "_EquippedArmr";  // string equippedDefenseItem
inline constexpr char memberSkillCount[] = "_SkillCount";  // int: the length of skills
// string: the skillName of the member's skill at `index`, only for indices holding one.
inline std::string MemberSkill(const std::string& member, int index) {
    return member + "_Skill_" + Number(index);
}

// int: the number of party member objects (children of the game state's object).
inline std::string TotalPartyMembers(int slot) {
    return "Total_PartyMembers_Slot" + Number(slot);
}
// int: that party member object is active.
inline std::string PartyMemberActive(const std::string& objectName, int slot) {
    return "PartyMember_" + objectName + "_Slot" + Number(slot) + "_active";
}

// The two bags, by bag index: string names and int amounts.
inline std::string ItemInInventory(int slot, int index) {
    return "ItemInInventory_Slot" + Number(slot) + "_" + Number(index);
}
inline std::string ItemAmountInInventory(int slot, int index) {
    return "ItemAmountInInventory_Slot" + Number(slot) + "_" + Number(index);
}
inline std::string EquipItemInInventory(int slot, int index) {
    return "EquipItemInInventory_Slot" + Number(slot) + "_" + Number(index);
}
inline std::string EquipItemAmountInInventory(int slot, int index) {
    return "EquipItemAmountInInventory_Slot" + Number(slot) + "_" + Number(index);
}

// int currentGold.
inline std::string Gold(int slot) {
    return "Gold_Slot" + Number(slot);
}

// A slot's card, which the load panels and the save menu show under the slot's label; written
// with the slot, and read by nothing else but the play time.
// string: the area's name.
inline std::string CardArea(int slot) {
    return "SlotCard_Area_Slot" + Number(slot);
}
// int: seconds played.
inline std::string CardPlayTime(int slot) {
    return "SlotCard_PlayTime_Slot" + Number(slot);
}
// int: how many members of the active party the card shows; for each, by place in the party:
inline std::string CardMembers(int slot) {
    return "SlotCard_Members_Slot" + Number(slot);
}
// string: the member's characterName.
inline std::string CardMember(int slot, int place) {
    return "SlotCard_Member_" + Number(place) + "_Slot" + Number(slot);
}
// int: the member's level.
inline std::string CardLevel(int slot, int place) {
    return "SlotCard_Level_" + Number(place) + "_Slot" + Number(slot);
}

// Markers, int 1 or 0 per id of a manager's list: the kind below, then the id.
inline constexpr char questMarker[] = "QuestMarker_";    // the quest is completed
inline constexpr char questStarted[] = "QuestStarted_";  // the quest is started
inline constexpr char chestMarker[] = "ChestMarker_";    // the chest is opened
inline constexpr char eventMarker[] = "EventMarker_";    // the event is completed
inline std::string Marker(int slot, const char* kind, const std::string& id) {
    return "SaveSlot_" + Number(slot) + "_" + kind + id;
}

// The suspend snapshot (Scripts/save/Snapshot): the running game as it was when the app went to
// the background, a slot of its own. Its keys are those of slot `suspendSlot` behind the prefix
// (Suspend_Current_Scene_Slot0, Suspend_SaveSlot_0_ChestMarker_c1 ...), with the ones below; every
// key with the prefix is the snapshot's, and they go together when it is set aside.
inline constexpr char suspendPrefix[] = "Suspend_";
inline constexpr int suspendSlot = 0;
// Behind the prefix too. string: every other key of the snapshot, one a line: its type ('i', 'f'
// or 's'), a space, the key without the prefix.
inline constexpr char suspendContents[] = "Contents";
inline constexpr char suspendFacingX[] = "Facing_x";  // floats: the player's last move, the facing
inline constexpr char suspendFacingY[] = "Facing_y";
inline constexpr char suspendExitName[] = "Area_Transition_Name";  // string: the exit last taken
inline constexpr char suspendLoadedSaveId[] = "Loaded_Save_Id";  // int: the slot a game over loads
// ints 1 or 0: the difficulty and the cheats.
inline constexpr char suspendEasy[] = "Easy";
inline constexpr char suspendNormal[] = "Normal";
inline constexpr char suspendHard[] = "Hard";
inline constexpr char suspendInfiniteHP[] = "Infinite_HP";
inline constexpr char suspendInfiniteSP[] = "Infinite_SP";
inline constexpr char suspendInfiniteGold[] = "Infinite_Gold";
inline constexpr char suspendNoEncounters[] = "No_Encounters";
// And the play time, under its card's key: CardPlayTime(suspendSlot).

}  // namespace SaveKeys

}  // namespace rpg
