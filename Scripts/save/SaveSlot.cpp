/*
 * Saves and restores a slot by passing its number to each manager in turn. Writing runs them all
 * inside one store commit, with the card last. Reading goes through the same managers, then sets
 * the play clock from the card, and stops after the game state when the slot names no scene.
 */
#include "Scripts/save/SaveSlot.h"

#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SlotCard.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/PlayClock.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"

namespace rpg::SaveSlot {

bool InUse(int slot) {
    return Prefs::HasKey(SaveKeys::PlayerPositionX(slot));
}

std::string WhyNotLoadable(int slot) {
    if (!InUse(slot)) return "it holds no save";
    std::string key = SaveKeys::CurrentScene(slot);
    std::string scene = Prefs::GetString(key, "");
    if (scene.empty()) return "'" + key + "' names no scene";
    if (!Scenes::Exists(scene)) return "the game has no scene \"" + scene + "\"";
    return "";
}

bool Write(int slot, std::string& failure) {
    // A manager with no instance is skipped, so its keys are not written in this commit; the
    // failure text is filled in by the store.
    return Prefs::WriteTogether(
        [slot] {
            if (GameManager* game = GameManager::instance) game->SaveData(slot);
            if (QuestManager* quests = QuestManager::instance) quests->SaveQuestData(slot);
            if (ChestManager* chests = ChestManager::instance) chests->SaveChestData(slot);
            if (EventManager* events = EventManager::instance) events->SaveEventData(slot);
            SlotCard::Write(slot);
        },
        failure);
}

void Read(int slot) {
    // A slot without a scene holds no save: LoadData reports it, and the markers stay too.
    bool named = !Prefs::GetString(SaveKeys::CurrentScene(slot), "").empty();
    if (GameManager* game = GameManager::instance) game->LoadData(slot);
    if (!named) return;
    if (QuestManager* quests = QuestManager::instance) quests->LoadQuestData(slot);
    if (ChestManager* chests = ChestManager::instance) chests->LoadChestData(slot);
    if (EventManager* events = EventManager::instance) events->LoadEventData(slot);
    // The seconds come through the card, which never gives a negative time and gives 0 for a slot
    // not in use.
    if (PlayClock* clock = PlayClock::instance) clock->Restore(SlotCard::Read(slot).playSeconds);
}

}  // namespace rpg::SaveSlot
