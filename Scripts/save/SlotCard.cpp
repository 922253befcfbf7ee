/*
 * Builds a slot's summary in two directions: Write stores the running game's area, play time and
 * active party, and Read turns the keys back into a card. The two share the member count, which
 * tells Read how many places to trust. The name and time helpers make the text that players see.
 */
#include "Scripts/save/SlotCard.h"

#include <algorithm>
#include <cctype>

#include "Scripts/save/SaveKeys.h"
#include "Scripts/save/SaveSlot.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/PlayClock.h"
#include "platform/Objects.h"
#include "platform/Prefs.h"

namespace rpg {

namespace {

// The card has a place for this many members; the roster's fixed content never has more active.
constexpr int mostShown = 8;

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void SlotCard::Write(int slot) {
    Prefs::SetString(SaveKeys::CardArea(slot), AreaName(Scenes::ActiveName()));
    const PlayClock* clock = PlayClock::instance;
    Prefs::SetInt(SaveKeys::CardPlayTime(slot), clock ? clock->playSeconds : 0);
    int shown = 0;
    if (const GameManager* game = GameManager::instance)
        for (const Ref<CharacterStatus>& member : game->characterStatus) {
            // Skipped members take no place: with the first and third of three active, they are
            // stored at places 0 and 1.
            if (!member || !member->Owner().ActiveSelf() || shown == mostShown) continue;
            Prefs::SetString(SaveKeys::CardMember(slot, shown), member->characterName);
            Prefs::SetInt(SaveKeys::CardLevel(slot, shown), member->level);
            ++shown;
        }
    // Places left from an earlier, larger party may still be in the store; this count keeps Read
    // from reaching them.
    Prefs::SetInt(SaveKeys::CardMembers(slot), shown);
}

SlotCard SlotCard::Read(int slot) {
    SlotCard card;
    card.inUse = SaveSlot::InUse(slot);
    if (!card.inUse) return card;
    std::string area = SaveKeys::CardArea(slot);
    card.area = Prefs::HasKey(area) ? Prefs::GetString(area)
                                    : AreaName(Prefs::GetString(SaveKeys::CurrentScene(slot)));
    card.playSeconds = std::max(Prefs::GetInt(SaveKeys::CardPlayTime(slot)), 0);
    // A damaged count is forced into 0 to 8, so it can neither go negative nor make the loop run
    // long.
    int members = std::clamp(Prefs::GetInt(SaveKeys::CardMembers(slot)), 0, mostShown);
    for (int place = 0; place < members; ++place)
        card.party.push_back({Prefs::GetString(SaveKeys::CardMember(slot, place)),
                              Prefs::GetInt(SaveKeys::CardLevel(slot, place))});
    card.gold = Prefs::GetInt(SaveKeys::Gold(slot));
    return card;
}

std::string SlotCard::AreaName(const std::string& sceneName) {
    std::string name;
    for (size_t i = 0; i < sceneName.size(); ++i) {
        // The character tests need an unsigned value; a negative char would be undefined
        // behaviour.
        unsigned char c = static_cast<unsigned char>(sceneName[i]);
        unsigned char before = i > 0 ? static_cast<unsigned char>(sceneName[i - 1]) : ' ';
        // Only a capital after a small letter gets a space, so "OldABTown" reads "Old ABTown".
        if (std::isupper(c) && std::islower(before)) name += ' ';
        name += char(c);
    }
    return name;
}

std::string SlotCard::PlayTime(int seconds) {
    seconds = std::max(seconds, 0);
    // 3723 seconds give 1 hour, 62 % 60 = 2 minutes and 3 seconds: "1:02:03".
    int hours = seconds / 3600, minutes = seconds / 60 % 60;
    std::string clock = TwoDigits(seconds % 60);
    if (hours == 0) return std::to_string(minutes) + ":" + clock;
    return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + clock;
}

}  // namespace rpg
