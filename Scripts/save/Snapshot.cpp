/*
 * Keeps the running game in an area of the store marked off by a prefix, and brings it back in two
 * steps. Write clears the old keys, sends the game state, markers and extras through one
 * SlotWriter, and stores that writer's key list last. WhyNotResumable checks the stored keys
 * against the list, and Read takes them back into the live singletons. Read has to come before
 * Discard, and the Afterwards it returns is applied once the scene's objects have started.
 */
#include "Scripts/save/Snapshot.h"

#include <sstream>
#include <vector>

#include "Scripts/save/GameStateSlot.h"
#include "Scripts/save/MarkerSlot.h"
#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SlotReader.h"
#include "Scripts/save/SlotWriter.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/PlayClock.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"

namespace rpg::Snapshot {

namespace {

SlotWriter Writer() {
    return SlotWriter(SaveKeys::suspendSlot, SaveKeys::suspendPrefix);
}
SlotReader Reader() {
    return SlotReader(SaveKeys::suspendSlot, SaveKeys::suspendPrefix, "The suspend snapshot");
}
// This key goes to Prefs directly, so the prefix that a writer or reader would add has to be
// joined on here.
std::string ContentsKey() {
    return std::string(SaveKeys::suspendPrefix) + SaveKeys::suspendContents;
}

// The game state's flags that a slot leaves out.
struct Flag {
    const char* key;
    bool GameManager::* field;
};
// WriteOutsideSlots and Read both walk this table, so a flag entered here is saved and restored
// without a change to either.
constexpr Flag gameFlags[] = {
    {SaveKeys::suspendEasy, &GameManager::easy},
    {SaveKeys::suspendNormal, &GameManager::normal},
    {SaveKeys::suspendHard, &GameManager::hard},
    {SaveKeys::suspendInfiniteHP, &GameManager::infiniteHP},
    {SaveKeys::suspendInfiniteSP, &GameManager::infiniteSP},
    {SaveKeys::suspendInfiniteGold, &GameManager::infiniteGold},
    {SaveKeys::suspendNoEncounters, &GameManager::noEncounters},
};

// Null when there is no player or the player has no animator, so callers test the result before
// use.
Animator* PlayerAnimator() {
    PlayerController* player = PlayerController::instance;
    return player ? player->animator.Get() : nullptr;
}

// An absent manager writes no keys. They are then absent from the list of contents too, so
// WhyNotResumable does not report them as missing.
void WriteMarkers(SlotWriter& out) {
    if (const QuestManager* quests = QuestManager::instance) {
        MarkerSlot::Write(out, SaveKeys::questMarker, quests->quests, quests->completedQuests);
        MarkerSlot::Write(out, SaveKeys::questStarted, quests->quests, quests->startedQuests);
    }
    if (const ChestManager* chests = ChestManager::instance)
        MarkerSlot::Write(out, SaveKeys::chestMarker, chests->chests, chests->openedChests);
    if (const EventManager* events = EventManager::instance)
        MarkerSlot::Write(out, SaveKeys::eventMarker, events->events, events->completedEvents);
}

// Each key has to stay paired with the same two lists as in WriteMarkers, or markers would come
// back into the wrong set.
void ReadMarkers(const SlotReader& slot) {
    if (QuestManager* quests = QuestManager::instance) {
        MarkerSlot::Read(slot, SaveKeys::questMarker, quests->quests, quests->completedQuests);
        MarkerSlot::Read(slot, SaveKeys::questStarted, quests->quests, quests->startedQuests);
    }
    if (ChestManager* chests = ChestManager::instance)
        MarkerSlot::Read(slot, SaveKeys::chestMarker, chests->chests, chests->openedChests);
    if (EventManager* events = EventManager::instance)
        MarkerSlot::Read(slot, SaveKeys::eventMarker, events->events, events->completedEvents);
}

void WriteOutsideSlots(const GameManager& game, SlotWriter& out) {
    out.SetInt(SaveKeys::suspendLoadedSaveId, game.loadedSaveId);
    // A flag goes out as the int 0 or 1 and is therefore listed with type 'i'.
    for (const Flag& flag : gameFlags)
        out.SetInt(flag.key, game.*flag.field);
    if (const PlayerController* player = PlayerController::instance)
        out.SetString(SaveKeys::suspendExitName, player->areaTransitionName);
    if (const PlayClock* clock = PlayClock::instance)
        out.SetInt(SaveKeys::CardPlayTime(SaveKeys::suspendSlot), clock->playSeconds);
    if (const Animator* animation = PlayerAnimator()) {
        out.SetFloat(SaveKeys::suspendFacingX, animation->GetFloat("lastMoveX"));
        out.SetFloat(SaveKeys::suspendFacingY, animation->GetFloat("lastMoveY"));
    }
}

// Gives one line per key: type letter, space, bare key. A key "abc" written with SetInt becomes "i
// abc". WhyNotResumable splits at line ends and takes the key from the third character on, so both
// have to change together.
std::string ListOfContents(const SlotWriter& out) {
    std::string contents;
    for (const SlotWriter::Written& key : out.Keys())
        contents += std::string(1, key.type) + " " + key.key + "\n";
    return contents;
}

}  // namespace

bool Write(std::string& failure) {
    // Tested before the commit starts, so without a game state the earlier snapshot stays
    // untouched.
    const GameManager* game = GameManager::instance;
    if (!game) {
        failure = "there is no game state";
        return false;
    }
    return Prefs::WriteTogether(
        [game] {
            // Keys an earlier, longer snapshot had (more skills) would be left behind.
            Discard();
            SlotWriter out = Writer();
            GameStateSlot::Write(*game, out);
            WriteMarkers(out);
            WriteOutsideSlots(*game, out);
            // Stored past the writer, so the list does not name itself. It has to follow the last
            // write through `out`, since a key written later would go unlisted and unchecked.
            Prefs::SetString(ContentsKey(), ListOfContents(out));
        },
        failure);
}

std::string WhyNotResumable() {
    SlotReader slot = Reader();
    // Holds answers with a type letter, or 0 for a missing key, which is what separates the two
    // messages.
    if (char listed = slot.Holds(SaveKeys::suspendContents); listed != 's')
        return listed ? "its list of contents is no text" : "its list of contents is missing";
    std::istringstream contents(Prefs::GetString(ContentsKey(), ""));
    std::string line;
    bool sceneListed = false;
    while (std::getline(contents, line)) {
        // The shortest good line has three characters, such as "i x": a known type letter, a space
        // and a key of at least one character.
        if (line.size() < 3 || line[1] != ' ' ||
            std::string("ifs").find(line[0]) == std::string::npos)
            return "its list of contents is damaged at \"" + line + "\"";
        std::string key = line.substr(2);
        char held = slot.Holds(key);
        // A missing key gives 0, which differs from every letter allowed above, so this one test
        // catches both an absent key and a changed type.
        if (held != line[0])
            return "'" + std::string(SaveKeys::suspendPrefix) + key + "' " +
                   (held ? "holds another type than it was written with" : "is missing");
        sceneListed = sceneListed || key == SaveKeys::CurrentScene(SaveKeys::suspendSlot);
    }
    // An empty list of contents passes the loop without a complaint and is turned down here.
    if (!sceneListed) return "it names no scene";
    std::string scene = Scene();
    if (!Scenes::Exists(scene)) return "the game has no scene \"" + scene + "\"";
    return "";
}

bool KeepIfResumable() {
    std::string why = WhyNotResumable();
    if (why.empty()) return true;
    // With no snapshot stored, Discard deletes nothing and returns 0, so an ordinary launch logs
    // no warning.
    if (Discard() > 0)
        Log::Warning("The suspend snapshot cannot be resumed: " + why + "; it is set aside");
    return false;
}

std::string Scene() {
    return Prefs::GetString(SaveKeys::suspendPrefix + SaveKeys::CurrentScene(SaveKeys::suspendSlot),
                            "");
}

Afterwards Read() {
    SlotReader slot = Reader();
    Afterwards afterwards;
    if (GameManager* game = GameManager::instance) {
        GameStateSlot::Read(*game, GameStateSlot::GameSkills(), slot);
        slot.Read(SaveKeys::suspendLoadedSaveId, game->loadedSaveId);
        for (const Flag& flag : gameFlags)
            slot.Read(flag.key, game->*flag.field);
    }
    ReadMarkers(slot);
    if (PlayClock* clock = PlayClock::instance) {
        // A snapshot taken without a play clock lacks this key and still passes the check, so the
        // clock's present time is the starting value.
        int seconds = clock->playSeconds;
        slot.Read(SaveKeys::CardPlayTime(SaveKeys::suspendSlot), seconds);
        clock->Restore(seconds);
    }
    if (PlayerController* player = PlayerController::instance) {
        // The present name is taken as the starting value before the player's own copy is cleared
        // below.
        afterwards.exitName = player->areaTransitionName;
        slot.Read(SaveKeys::suspendExitName, afterwards.exitName);
        player->areaTransitionName.clear();
    }
    // The animator's present direction is the starting value, because a snapshot taken without an
    // animator has no facing keys.
    if (const Animator* animation = PlayerAnimator())
        afterwards.facing = {animation->GetFloat("lastMoveX"), animation->GetFloat("lastMoveY")};
    slot.Read(SaveKeys::suspendFacingX, afterwards.facing.x);
    slot.Read(SaveKeys::suspendFacingY, afterwards.facing.y);
    return afterwards;
}

// Looks the player and the animator up afresh instead of keeping pointers from Read, because a
// scene load lies between the two calls.
void Afterwards::PutBack() const {
    if (PlayerController* player = PlayerController::instance)
        player->areaTransitionName = exitName;
    if (Animator* animation = PlayerAnimator()) {
        animation->SetFloat("lastMoveX", facing.x);
        animation->SetFloat("lastMoveY", facing.y);
    }
}

int Discard() {
    // Goes by prefix and not by the list of contents, so a snapshot with a damaged list is removed
    // whole, the list included.
    return Prefs::DeleteKeysStartingWith(SaveKeys::suspendPrefix);
}

}  // namespace rpg::Snapshot
