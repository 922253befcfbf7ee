/*
 * Works out the reward screen's texts, bars and badges from plain numbers, changing nothing it is
 * given. NextLevelNeeds is the gate for the experience rules: ExperienceBar and BadgesFor ask it
 * first and treat false as the top level. BagNotice relies on the counts taken before the bags
 * were paid.
 */
#include "Scripts/battle/Rewards.h"

namespace rpg::Rewards {

bool NextLevelNeeds(const Progress& member, int& need) {
    const std::vector<int>* table = member.eXPToNextLevel;
    // The sign test comes before the cast, which would turn a negative level into a huge index.
    if (!table || member.level >= member.maxLevel || member.level < 0 ||
        size_t(member.level) >= table->size())
        return false;
    need = (*table)[size_t(member.level)];
    return true;
}

Bar ExperienceBar(const Progress& member) {
    int need = 0;
    // 1 of 1 draws a full bar without needing a table entry.
    if (!NextLevelNeeds(member, need)) return {1, 1, "MAX"};
    return {float(member.currentEXP), float(need),
            std::to_string(member.currentEXP) + "/" + std::to_string(need)};
}

Badges BadgesFor(const Progress& member, int xp, bool nextLevelTeachesSkill) {
    int need = 0;
    // With 45 of 100, a gain of 55 earns the badge and 54 does not.
    if (!NextLevelNeeds(member, need) || member.currentEXP + xp < need) return {};
    return {true, nextLevelTeachesSkill};
}

std::string EarnedText(int xp, int gold) {
    return std::to_string(xp) + " EXP\n" + std::to_string(gold) + " Gold";
}

std::string ItemText(const std::vector<std::string>& items,
                     const std::vector<std::string>& equipment) {
    if (items.empty() && equipment.empty()) return "None";
    std::string text;
    for (const auto* list : {&items, &equipment})
        for (const std::string& name : *list)
            text += name + "\n";
    return text;
}

std::string BagNotice(const BagFit& items, const BagFit& equipment) {
    // Tested first, as either single test would also match when both bags overflow.
    if (items.Overflows() && equipment.Overflows()) return "Your item and equipment bag is full!";
    if (equipment.Overflows()) return "Your equipment bag is full!";
    if (items.Overflows()) return "Your item bag is full!";
    return "";
}

}  // namespace rpg::Rewards
