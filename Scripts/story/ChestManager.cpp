/*
 * Keeps one opened flag per chest identifier, in two parallel tables where a position in chests is
 * also the position in openedChests. Names are turned into that position by GetChestNumber before
 * a flag is read or written. Marking a chest also refreshes the markers in the scene, while
 * clearing and loading change only the flags.
 */
#include "Scripts/story/ChestManager.h"

#include "Scripts/save/MarkerSlot.h"
#include "Scripts/save/SaveKeys.h"
#include "Scripts/story/ChestObjectActivator.h"
#include "Scripts/story/NamedFlags.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(ChestManager);

void ChestManager::Describe(ClassBuilder<ChestManager>& c) {
    c.Field("chests", &ChestManager::chests).Field("openedChests", &ChestManager::openedChests);
    c.Operation("MarkChestOpened", &ChestManager::MarkChestOpened)
        .Operation("MarkChestUnopened", &ChestManager::MarkChestUnopened)
        .Operation("UpdateLocalChestObjects", &ChestManager::UpdateLocalChestObjects)
        .Operation("ClearOpenedChests", &ChestManager::ClearOpenedChests)
        .Operation("SaveChestData", &ChestManager::SaveChestData)
        .Operation("LoadChestData", &ChestManager::LoadChestData);
}

void ChestManager::OnStart() {
    instance = this;
    // Sizes the flags to the identifiers, so five entries in chests give five false flags. It also
    // wipes earlier flags, so a slot has to be loaded after this has run.
    openedChests.assign(chests.size(), false);
}

int32_t ChestManager::GetChestNumber(const std::string& chestToFind) const {
    return NamedFlags::Number(chests, chestToFind, "Chest");
}

bool ChestManager::CheckIfOpened(const std::string& chestToCheck) const {
    return NamedFlags::IsSet(openedChests, GetChestNumber(chestToCheck));
}

void ChestManager::MarkChestOpened(const std::string& chestToMark) {
    Mark(chestToMark, true);
}

void ChestManager::MarkChestUnopened(const std::string& chestToMark) {
    Mark(chestToMark, false);
}

void ChestManager::Mark(const std::string& chestToMark, bool opened) {
    // The flag is written before the markers are told to check, so that a check reading it finds
    // the new state.
    NamedFlags::Set(openedChests, GetChestNumber(chestToMark), opened);
    UpdateLocalChestObjects();
}

void ChestManager::UpdateLocalChestObjects() {
    for (ChestObjectActivator* marker : Objects::FindAll<ChestObjectActivator>())
        marker->CheckCompletion();
}

void ChestManager::ClearOpenedChests() {
    openedChests.assign(openedChests.size(), false);
}

void ChestManager::SaveChestData(int saveSlot) {
    // Saving and loading must keep using the same key and the same pair of tables, or a slot's
    // flags would not be found again.
    MarkerSlot::Save(saveSlot, SaveKeys::chestMarker, chests, openedChests);
}

void ChestManager::LoadChestData(int saveSlot) {
    MarkerSlot::Load(saveSlot, SaveKeys::chestMarker, chests, openedChests);
}

}  // namespace rpg
