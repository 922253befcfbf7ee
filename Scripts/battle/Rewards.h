#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rpg {

// The reward screen's rules, free of any screen: what it writes and which badges and notices
// it shows, from the member's numbers and the bags' counts.
namespace Rewards {

// Where a member stands on the experience curve (the fields of its CharacterStatus).
struct Progress {
    int level = 1;
    int maxLevel = 1;
    int currentEXP = 0;
    const std::vector<int>* eXPToNextLevel = nullptr;  // by level: experience to the next one
};

// The experience a member needs for its next level; false at the top level, and where the
// table has no entry for the level, so that nothing reads past its end.
bool NextLevelNeeds(const Progress& member, int& need);

// The experience bar: "45/100", or a full bar reading "MAX" at the top level.
struct Bar {
    float value = 0, maximum = 1;
    std::string label;
};
Bar ExperienceBar(const Progress& member);

// The badges of a standing member gaining `xp`: the first level gained (reaching the need
// exactly counts), and a new skill when the next level brings one. None at the top level.
struct Badges {
    bool levelUp = false, newSkill = false;
};
Badges BadgesFor(const Progress& member, int xp, bool nextLevelTeachesSkill);

// "120 EXP\n35 Gold".
std::string EarnedText(int xp, int gold);
// Each name and a line break, items first; "None" when both lists are empty.
std::string ItemText(const std::vector<std::string>& items,
                     const std::vector<std::string>& equipment);

// One bag's share of the rewards as the screen closes: `held` of its `slots` are in use.
struct BagFit {
    int slots = 0, held = 0;
    size_t rewards = 0;
    // Rewards are offered to the bag only when it has a free slot.
    bool Offered() const { return rewards > 0 && held < slots; }
    // More rewards than free slots: the bag-full notice.
    bool Overflows() const { return rewards > 0 && size_t(slots) < size_t(held) + rewards; }
};
// The notice after paying both bags, or "" for none.
std::string BagNotice(const BagFit& items, const BagFit& equipment);

}  // namespace Rewards

}  // namespace rpg
