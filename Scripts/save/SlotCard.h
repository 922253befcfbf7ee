#pragma once

#include <string>
#include <vector>

namespace rpg {

// What a save slot's card tells about the save it holds: where, how long into the game, the
// active party and the gold. Its keys of its own are written with the slot (SaveKeys::Card...).
struct SlotCard {
    struct Member {
        std::string characterName;
        int level = 0;
    };

    bool inUse = false;  // the slot holds a save; nothing else is read otherwise
    std::string area;
    int playSeconds = 0;
    std::vector<Member> party;
    int gold = 0;

    // The card of the game as it is now, into the slot's keys: called inside the slot's write.
    static void Write(int slot);
    // A slot saved before cards were kept tells its area by its scene's name, and its gold.
    static SlotCard Read(int slot);

    // An area's name from its scene's: "WindyMeadow" reads "Windy Meadow".
    static std::string AreaName(const std::string& sceneName);
    // "0:45", "12:04", "1:02:03": minutes and seconds, with hours once there are any.
    static std::string PlayTime(int seconds);
};

}  // namespace rpg
