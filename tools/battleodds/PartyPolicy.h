#pragma once

#include <string>

namespace rpg {

class BattleManager;

// How the simulated party fights: through the battle's own menus, as a player would.
struct PartyPolicy {
    bool skills = false;  // attack skills on the enemy they hurt most, support skills on need
    bool items = true;    // potions, ethers, antidotes and feathers on need
    float lowHP = 0.4f;   // a member below this share of its HP gets healed

    // One action of the member whose turn it is.
    struct Choice {
        std::string skill;  // a skill of the member's, or "" for an item or the plain attack
        std::string item;
        int target = -1;  // battler index
    };
    // What the member whose turn it is does, on its turn with the command menu open; a
    // scenario test carries it out with keys or taps.
    Choice Choose(const BattleManager& battle) const;
    // Chooses and starts one action.
    // Returns what was done, for the log ("Attack", "Heal on Mira", "Potion on Mira").
    std::string Act(BattleManager& battle) const;
};

}  // namespace rpg
