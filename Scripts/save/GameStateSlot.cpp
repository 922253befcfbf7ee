/*
 * Stores the game state under the keys of one slot and reads it back into the live objects. Save
 * and Load wrap Write and Read with the log lines and the check for a usable slot; Write and Read
 * go through the same parts: place, members, party objects, bags and gold. Both sides build their
 * keys with the same SaveKeys functions, so a key changed on one side must change on the other.
 * Loading fills objects that already exist and creates no members or bag places, and names the
 * game does not know are reported with a warning.
 */
#include "Scripts/save/GameStateSlot.h"

#include <algorithm>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SlotReader.h"
#include "Scripts/save/SlotWriter.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/TableEntry.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"

namespace rpg::GameStateSlot {

namespace {

// A member's stored numbers and names, in the order a slot lists them.
struct IntField {
    // Pairs a key's ending with the field it stores. SaveMember and LoadMember walk the same
    // table, so a row added there is both written and read, and the two cannot drift apart.
    const char* ending;
    int CharacterStatus::* field;
};
// The ending is joined to the member's prefix to make the key. Changing an ending means that
// values in existing saves are no longer found under it.
constexpr IntField memberInts[] = {
    {SaveKeys::memberLevel, &CharacterStatus::level},
    {SaveKeys::memberExp, &CharacterStatus::currentEXP},
    {SaveKeys::memberHP, &CharacterStatus::currentHP},
    {SaveKeys::memberMaxHP, &CharacterStatus::maxHP},
    {SaveKeys::memberSP, &CharacterStatus::currentSP},
    {SaveKeys::memberMaxSP, &CharacterStatus::maxSP},
    {SaveKeys::memberStrength, &CharacterStatus::strength},
    {SaveKeys::memberDefence, &CharacterStatus::defence},
    {SaveKeys::memberAgility, &CharacterStatus::agility},
    {SaveKeys::memberWeaponPower, &CharacterStatus::offenseStrength},
    {SaveKeys::memberArmourPower, &CharacterStatus::defenseStrength},
};
struct NameField {
    const char* ending;
    std::string CharacterStatus::* field;
};
constexpr NameField memberNames[] = {
    {SaveKeys::memberWeapon, &CharacterStatus::equippedOffenseItem},
    {SaveKeys::memberArmour, &CharacterStatus::equippedDefenseItem},
};

// No member learns this many skills: a larger stored count is damage, not a list to make.
constexpr int mostSkills = 1000;

// ---- the scene and the player's place

void SavePlace(SlotWriter& out) {
    int slot = out.Slot();
    // Written before the player is looked for, because Load and LoadingScene both turn away a slot
    // without a scene name, while a slot without a position can still be loaded.
    out.SetString(SaveKeys::CurrentScene(slot), Scenes::ActiveName());
    const PlayerController* player = PlayerController::instance;
    if (!player) return;
    Vec3 at = player->Owner().Position();
    out.SetFloat(SaveKeys::PlayerPositionX(slot), at.x);
    out.SetFloat(SaveKeys::PlayerPositionY(slot), at.y);
    out.SetFloat(SaveKeys::PlayerPositionZ(slot), at.z);
}

void LoadPlace(const SlotReader& slot) {
    PlayerController* player = PlayerController::instance;
    if (!player) return;
    // Starts from the present position and moves the player once, after all three coordinates have
    // been read. The scene name is not handled here; LoadingScene reads it.
    Vec3 at = player->Owner().Position();
    slot.Read(SaveKeys::PlayerPositionX(slot.Slot()), at.x);
    slot.Read(SaveKeys::PlayerPositionY(slot.Slot()), at.y);
    slot.Read(SaveKeys::PlayerPositionZ(slot.Slot()), at.z);
    player->Owner().SetPosition(at);
}

// ---- each party member's record

void SaveMember(const CharacterStatus& member, SlotWriter& out) {
    // The record hangs on the character's name and not on the place in the list, so members can be
    // reordered, but a renamed one no longer finds its record.
    std::string prefix = SaveKeys::Member(member.characterName, out.Slot());
    // Flags are stored as 1 or 0, and LoadMember takes only 1 as true.
    out.SetInt(prefix + SaveKeys::memberActive, member.Owner().ActiveSelf());
    out.SetInt(prefix + SaveKeys::memberInParty, member.activeInParty);
    for (const IntField& stored : memberInts)
        out.SetInt(prefix + stored.ending, member.*stored.field);
    for (const NameField& stored : memberNames)
        out.SetString(prefix + stored.ending, member.*stored.field);
    // The count includes empty places, which write no name of their own. For the skills A, none, B
    // it is 3, with names stored at 0 and 2, so B returns to its own position.
    out.SetInt(prefix + SaveKeys::memberSkillCount, int(member.skills.size()));
    for (size_t i = 0; i < member.skills.size(); ++i)
        if (const Skill* skill = member.skills[i])
            out.SetString(SaveKeys::MemberSkill(prefix, int(i)), skill->skill.skillName);
}

Skill* LastNamed(const std::vector<Ref<Skill>>& catalogue, const std::string& skillName) {
    Skill* found = nullptr;
    // Runs on after a match, so that a later entry of the same name replaces an earlier one.
    for (const Ref<Skill>& entry : catalogue)
        if (entry && entry->skill.skillName == skillName) found = entry;
    return found;
}

// Resized to the stored count; an index whose stored name matches no skill keeps what it held.
void LoadSkills(CharacterStatus& member, const std::string& prefix,
                const std::vector<Ref<Skill>>& catalogue, const SlotReader& slot) {
    std::string countKey = prefix + SaveKeys::memberSkillCount;
    std::optional<int> count = slot.Int(countKey);
    // A slot without a count leaves the whole skill list as it is, whereas a stored 0 empties it.
    if (!count) return;
    // Has to come before the resize: -1 turned into a size_t would ask for an enormous list.
    if (*count < 0 || *count > mostSkills) {
        slot.Warn(countKey, "holds " + std::to_string(*count) + ", no skill count; left as it was");
        return;
    }
    // From 2 skills to a stored 4, places 2 and 3 start empty and are filled below; down to a
    // stored 1, the second skill is dropped.
    member.skills.resize(size_t(*count));
    for (int i = 0; i < *count; ++i) {
        std::string key = SaveKeys::MemberSkill(prefix, i);
        std::optional<std::string> name = slot.OptionalString(key);
        // No warning here, since SaveMember leaves out the name of an empty place.
        if (!name) continue;
        if (Skill* skill = LastNamed(catalogue, *name))
            member.skills[size_t(i)] = skill;
        else
            slot.Warn(key, "names a skill the game does not have (\"" + *name +
                               "\"); that place keeps its skill");
    }
}

void LoadMember(CharacterStatus& member, const GameManager& game,
                const std::vector<Ref<Skill>>& catalogue, const SlotReader& slot) {
    std::string prefix = SaveKeys::Member(member.characterName, slot.Slot());
    // Kept for the fallback below, which needs to know whether the mark was stored at all and not
    // just its value.
    std::optional<int> active = slot.Int(prefix + SaveKeys::memberActive);
    if (active) member.Owner().SetActive(*active == 1);
    // Without the mark (an older save, which had no reserve) the active members are the party.
    if (std::optional<int> inParty = slot.Int(prefix + SaveKeys::memberInParty))
        member.activeInParty = *inParty == 1;
    else if (active)
        member.activeInParty = *active == 1;
    for (const IntField& stored : memberInts)
        slot.Read(prefix + stored.ending, member.*stored.field);
    for (const NameField& stored : memberNames) {
        // A reference, so the value read goes straight into the member, and the check below sees
        // the name the member ends up with. An unknown item is reported but not removed.
        std::string& name = member.*stored.field;
        slot.Read(prefix + stored.ending, name);
        if (!name.empty() && !game.GetItemDetails(name))
            slot.Warn(prefix + stored.ending, "names an item the game does not have (\"" + name +
                                                  "\"); it is kept as it is");
    }
    LoadSkills(member, prefix, catalogue, slot);
}

// ---- which party member objects are active

void SavePartyObjects(const GameManager& game, SlotWriter& out) {
    // Goes through all children of the game manager's object and keys them by object name, whereas
    // SaveMember uses the character name.
    const std::vector<SceneObject*>& members = game.Owner().Children();
    out.SetInt(SaveKeys::TotalPartyMembers(out.Slot()), int(members.size()));
    for (const SceneObject* member : members)
        out.SetInt(SaveKeys::PartyMemberActive(member->Name(), out.Slot()), member->ActiveSelf());
}

void LoadPartyObjects(const GameManager& game, const SlotReader& slot) {
    std::string totalKey = SaveKeys::TotalPartyMembers(slot.Slot());
    // A missing or negative count becomes 0, so no object is switched; it also keeps the
    // conversion to size_t below in range.
    int total = std::max(slot.Int(totalKey).value_or(0), 0);
    const std::vector<SceneObject*>& members = game.Owner().Children();
    if (size_t(total) > members.size())
        slot.Warn(totalKey, "counts " + std::to_string(total) + " party members, the game has " +
                                std::to_string(members.size()) + "; the others are left out");
    // Stops at the smaller of the two counts. A stored 5 with 4 children warns and reads 4; a
    // stored 3 leaves the fourth child as it is.
    for (size_t i = 0; i < size_t(total) && i < members.size(); ++i)
        if (std::optional<int> active =
                slot.Int(SaveKeys::PartyMemberActive(members[i]->Name(), slot.Slot())))
            members[i]->SetActive(*active == 1);
}

// ---- the bags and the gold

// Both bags have the consumables bag's capacity; a shorter equipment bag stores empty places.
void SaveBags(const GameManager& game, SlotWriter& out) {
    int slot = out.Slot();
    for (int i = 0; i < int(game.itemsHeld.size()); ++i) {
        // Empty places are written too; otherwise saving over a used slot would leave the old name
        // there, and loading would bring back an item that is gone.
        out.SetString(SaveKeys::ItemInInventory(slot, i), EntryOrNone(game.itemsHeld, i));
        out.SetInt(SaveKeys::ItemAmountInInventory(slot, i), EntryOrNone(game.numberOfItems, i));
        out.SetString(SaveKeys::EquipItemInInventory(slot, i), EntryOrNone(game.equipItemsHeld, i));
        out.SetInt(SaveKeys::EquipItemAmountInInventory(slot, i),
                   EntryOrNone(game.numberOfEquipItems, i));
    }
}

void LoadBagEntry(const GameManager& game, const SlotReader& slot, const std::string& nameKey,
                  std::string& name, const std::string& amountKey, int& amount) {
    // Both values are read straight into the bag through the references. The name is checked only
    // afterwards, and only to warn.
    slot.Read(nameKey, name);
    slot.Read(amountKey, amount);
    if (!name.empty() && !game.GetItemDetails(name))
        slot.Warn(nameKey, "names an item the game does not have (\"" + name +
                               "\"); it is kept as it is");
}

void LoadBags(GameManager& game, const SlotReader& slot) {
    // The capacity comes from the running game, not from the slot, so loading never changes the
    // number of places in either bag.
    size_t capacity = game.itemsHeld.size();
    // The amounts must be as long as the names before the loop indexes them; places added here
    // start at 0.
    game.numberOfItems.resize(capacity);
    game.numberOfEquipItems.resize(game.equipItemsHeld.size());
    for (size_t i = 0; i < capacity; ++i) {
        int index = int(i);
        LoadBagEntry(game, slot, SaveKeys::ItemInInventory(slot.Slot(), index), game.itemsHeld[i],
                     SaveKeys::ItemAmountInInventory(slot.Slot(), index), game.numberOfItems[i]);
        // The loop runs over the consumables bag's places, and a shorter equipment bag has no
        // entry to fill at the later ones.
        if (i < game.equipItemsHeld.size())
            LoadBagEntry(game, slot, SaveKeys::EquipItemInInventory(slot.Slot(), index),
                         game.equipItemsHeld[i],
                         SaveKeys::EquipItemAmountInInventory(slot.Slot(), index),
                         game.numberOfEquipItems[i]);
    }
}

}  // namespace

const std::vector<Ref<Skill>>& GameSkills() {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::vector<Ref<Skill>> noSkillCatalogue;
    const BattleManager* battle = BattleManager::instance;
    return battle ? battle->skillList : noSkillCatalogue;
}

void Save(const GameManager& game, int slot) {
    // This key belongs to no particular slot. It is set here and not in Write, so writing the
    // parts alone does not touch it.
    Prefs::SetInt(SaveKeys::saved, 1);
    Log::Info("done!");
    SlotWriter out(slot);
    Write(game, out);
    Log::Info("Game saved to slot " + std::to_string(slot));
}

void Load(GameManager& game, const std::vector<Ref<Skill>>& skillCatalogue, int slot) {
    if (Prefs::GetString(SaveKeys::CurrentScene(slot), "").empty()) {
        Log::Error("No scene name found for the given save slot " + std::to_string(slot) +
                   ". Make sure the game was saved properly.");
        return;
    }
    Read(game, skillCatalogue, SlotReader(slot));
    Log::Info("Game loaded from slot " + std::to_string(slot));
}

void Write(const GameManager& game, SlotWriter& out) {
    SavePlace(out);
    for (const Ref<CharacterStatus>& member : game.characterStatus)
        if (member) SaveMember(*member, out);
    SavePartyObjects(game, out);
    SaveBags(game, out);
    out.SetInt(SaveKeys::Gold(out.Slot()), game.currentGold);
}

void Read(GameManager& game, const std::vector<Ref<Skill>>& skillCatalogue, const SlotReader& slot) {
    LoadPlace(slot);
    // Comes before the members' records, which can switch their own objects as well; where both
    // concern the same object, the member's record has the last word.
    LoadPartyObjects(game, slot);
    for (const Ref<CharacterStatus>& member : game.characterStatus)
        if (member) LoadMember(*member, game, skillCatalogue, slot);
    LoadBags(game, slot);
    slot.Read(SaveKeys::Gold(slot.Slot()), game.currentGold);
}

}  // namespace rpg::GameStateSlot
